#pragma once

class QWidget;

namespace tbn {

class ImageButton;

// Window services shared by the program's forms.

// The common preparation of a form while it loads, each step on its own (a step that cannot be done, on a
// form without shadow or without title label, is skipped and the next one runs):
//   1. the shadow control "ucShadow1" fades in over FormFadeTime;
//   2. the window caption becomes ProperCase of the caption of the label "lbl_Title";
//   3. the form is translated by the language file (TranslateForm);
//   4. ApplyToolTips;
//   5. every image check box gets the check pictures of the picture store (img_Checked, img_Unchecked),
//      and every image check box and image button the click and mouse-over sounds when the Sounds setting
//      is on, no sounds when it is off.
void PrepareForm(QWidget* form);

// With the ToolTips setting on, every control of the form that has a tool-tip text gets it as a balloon
// tool tip (ToolTipBalloon(); while the balloon window does not exist yet the control keeps its plain tool
// tip); with the setting off, every tool-tip text is cleared, so no tip shows at all.
void ApplyToolTips(QWidget* form);

// The opacity of the whole window, 0 (invisible) to 255 (opaque); values outside are clamped.
void SetFormAlpha(QWidget* window, int alpha);
// The same, for one step of a fade.
void SetFormFade(QWidget* window, int alpha);

// Places the window above all windows that are not topmost, or takes that place away, keeping its
// position and size (a shown window is shown again at once).
void SetTopMost(QWidget* form);
void SetNotTopMost(QWidget* form);

// The look of a button of the pick lists: caption font of 14 points, one font object for all three
// states, margins "6;6;6;11".
void SetupSelectButton(ImageButton* button);

// Puts the three pictures of the time-window button for the time mode (-1 a window of the user's own, 0
// the whole day, 1 to 3 the preset windows) from the picture store onto the button "btn_SelectTime" of the
// availability view and then of the reservations list; a view that is not loaded is passed over, and so
// is a time mode outside -1 to 3.
void SetTimeButtonPictures(int timeMode);

// Hides the date picker "frm_DateSelector", made first when it is not loaded and a factory for it is
// registered (SharedForms.h); nothing without either.
void HideDateSelector();

// Lets the user move the form by dragging one of the handles (its title label and title picture) with
// the left mouse button; the window system moves it where it can, the form moves itself otherwise.
void AttachTitleDrag(QWidget* form, QWidget* handle);

} // namespace tbn
