#pragma once

#include "platform/Services.h"

namespace tbn {

// Opens documents with the desktop's default application for their type (QDesktopServices).
class QtDocumentOpener : public DocumentOpenerService
{
public:
    bool openDocument(const QString& path) override;
};

} // namespace tbn
