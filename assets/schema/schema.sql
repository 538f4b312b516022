-- The database of the program: every table in its column order, the stored queries as views, and the
-- rows the program needs at its first start. Keys are INTEGER PRIMARY KEY AUTOINCREMENT, so the database
-- gives keys to rows added without one, takes explicit keys, and never gives out a key a deleted row had.
-- References are not enforced: rows are deleted without deleting the rows that refer to them.
-- Declared types give the field types: INTEGER whole numbers, BOOLEAN flags (0 and -1), DATETIME dates
-- (stored as 'YYYY-MM-DD HH:MM:SS'), VARCHAR(n) texts. Texts compare as the program compares them, with the
-- collation TABLINOR_NOCASE that the program registers (letter case never counts, accents only after the base
-- letters, "ß" as "ss"). No index is ordered by it: an index on text names one of SQLite's own collations, so that
-- every program finds the file in order and can write it, and a program without the collation refuses by its name
-- what needs it.
-- Sort of a room or a table: its place in its list. The editor saves a new row without one and then
-- renumbers the list by (Sort, key) to 10, 20, 30 ...; the default lies beyond every place the renumbering
-- gives, so a new row lands last.

CREATE TABLE tbl_Venues (
    VenueID INTEGER PRIMARY KEY AUTOINCREMENT,
    VenueText VARCHAR(50) COLLATE TABLINOR_NOCASE,
    Active BOOLEAN DEFAULT 0,
    Sort INTEGER DEFAULT 1000000000,
    Created DATETIME,
    MutDate DATETIME,
    MutUser VARCHAR(50) COLLATE TABLINOR_NOCASE
);

CREATE TABLE tbl_VenueObjects (
    VenueObjectID INTEGER PRIMARY KEY AUTOINCREMENT,
    VenueFX INTEGER,
    ObjectText VARCHAR(50) COLLATE TABLINOR_NOCASE,
    ObjectTypeFX INTEGER,
    Persons INTEGER,
    Sort INTEGER DEFAULT 1000000000,
    Created DATETIME,
    MutDate DATETIME,
    MutUser VARCHAR(50) COLLATE TABLINOR_NOCASE
);
CREATE INDEX idx_VenueObjects_VenueFX ON tbl_VenueObjects (VenueFX);

CREATE TABLE tbl_Clients (
    ClientID INTEGER PRIMARY KEY AUTOINCREMENT,
    SalutationFX INTEGER,
    GroupFX INTEGER,
    LastName VARCHAR(50) COLLATE TABLINOR_NOCASE,
    FirstName VARCHAR(50) COLLATE TABLINOR_NOCASE,
    Firm VARCHAR(100) COLLATE TABLINOR_NOCASE,
    Address VARCHAR(255) COLLATE TABLINOR_NOCASE,
    ZIP VARCHAR(10) COLLATE TABLINOR_NOCASE,
    City VARCHAR(50) COLLATE TABLINOR_NOCASE,
    Country VARCHAR(50) COLLATE TABLINOR_NOCASE,
    Phone VARCHAR(50) COLLATE TABLINOR_NOCASE,
    Mobile VARCHAR(50) COLLATE TABLINOR_NOCASE,
    Fax VARCHAR(50) COLLATE TABLINOR_NOCASE,
    Email VARCHAR(50) COLLATE TABLINOR_NOCASE,
    Comments VARCHAR(255) COLLATE TABLINOR_NOCASE,
    ClientNo VARCHAR(20) COLLATE TABLINOR_NOCASE,
    Created DATETIME,
    MutDate DATETIME,
    MutUser VARCHAR(50) COLLATE TABLINOR_NOCASE
);
CREATE INDEX idx_Clients_LastName ON tbl_Clients (LastName COLLATE NOCASE);

CREATE TABLE tbl_Groups (
    GroupID INTEGER PRIMARY KEY AUTOINCREMENT,
    GroupName VARCHAR(50) COLLATE TABLINOR_NOCASE,
    Comments VARCHAR(255) COLLATE TABLINOR_NOCASE,
    Created DATETIME,
    MutDate DATETIME,
    MutUser VARCHAR(50) COLLATE TABLINOR_NOCASE
);

CREATE TABLE tbl_ClientsPrefs (
    ClientPrefID INTEGER PRIMARY KEY AUTOINCREMENT,
    ClientFX INTEGER,
    PrefFX INTEGER
);
CREATE INDEX idx_ClientsPrefs_ClientFX ON tbl_ClientsPrefs (ClientFX);

CREATE TABLE tbl_Prefs (
    PrefID INTEGER PRIMARY KEY AUTOINCREMENT,
    PrefText VARCHAR(50) COLLATE TABLINOR_NOCASE
);

-- Password holds a salted hash (or, from an old database, the password itself until the next login).
CREATE TABLE tbl_Users (
    UserID INTEGER PRIMARY KEY AUTOINCREMENT,
    SalutationFX INTEGER,
    LastName VARCHAR(50) COLLATE TABLINOR_NOCASE,
    FirstName VARCHAR(50) COLLATE TABLINOR_NOCASE,
    Address VARCHAR(255) COLLATE TABLINOR_NOCASE,
    ZIP VARCHAR(10) COLLATE TABLINOR_NOCASE,
    City VARCHAR(50) COLLATE TABLINOR_NOCASE,
    Phone VARCHAR(50) COLLATE TABLINOR_NOCASE,
    Mobile VARCHAR(50) COLLATE TABLINOR_NOCASE,
    Email VARCHAR(50) COLLATE TABLINOR_NOCASE,
    Login VARCHAR(50) COLLATE TABLINOR_NOCASE,
    Password VARCHAR(255),
    Comments VARCHAR(255) COLLATE TABLINOR_NOCASE,
    UserTypeFX INTEGER,
    Created DATETIME,
    MutDate DATETIME,
    MutUser VARCHAR(50) COLLATE TABLINOR_NOCASE
);

CREATE TABLE tbl_Settings (
    SettingsID INTEGER PRIMARY KEY AUTOINCREMENT,
    Company VARCHAR(50) COLLATE TABLINOR_NOCASE,
    SignPerson VARCHAR(50) COLLATE TABLINOR_NOCASE,
    JobDescription VARCHAR(50) COLLATE TABLINOR_NOCASE,
    City VARCHAR(50) COLLATE TABLINOR_NOCASE,
    DurationFX INTEGER,
    TimegridFX INTEGER,
    ResvAutoDeleteFX INTEGER,
    UseUserManagement BOOLEAN DEFAULT 0,
    UseFullscreen BOOLEAN DEFAULT 0,
    ToolTips BOOLEAN DEFAULT 0,
    Sounds BOOLEAN DEFAULT 0,
    HideWizard BOOLEAN DEFAULT 0,
    LanguageFile VARCHAR(255) COLLATE TABLINOR_NOCASE,
    Created DATETIME,
    MutDate DATETIME,
    MutUser VARCHAR(50) COLLATE TABLINOR_NOCASE
);

CREATE TABLE tbl_TimeFilters (
    TimeFilterID INTEGER PRIMARY KEY AUTOINCREMENT,
    TimeFrom DATETIME,
    TimeTo DATETIME
);

CREATE TABLE tbl_OpenHours (
    OpenHourID INTEGER PRIMARY KEY AUTOINCREMENT,
    Time1 VARCHAR(8) COLLATE TABLINOR_NOCASE,
    Time2 VARCHAR(8) COLLATE TABLINOR_NOCASE,
    Time3 VARCHAR(8) COLLATE TABLINOR_NOCASE,
    Time4 VARCHAR(8) COLLATE TABLINOR_NOCASE,
    DayClosed BOOLEAN DEFAULT 0
);

CREATE TABLE tbl_ClosedDays (
    ClosedDayID INTEGER PRIMARY KEY AUTOINCREMENT,
    DayName VARCHAR(50) COLLATE TABLINOR_NOCASE,
    ClosedDate DATETIME,
    Yearly BOOLEAN DEFAULT 0,
    Created DATETIME,
    MutDate DATETIME,
    MutUser VARCHAR(50) COLLATE TABLINOR_NOCASE
);
CREATE INDEX idx_ClosedDays_ClosedDate ON tbl_ClosedDays (ClosedDate);

CREATE TABLE tbl_Reservations (
    ReservationID INTEGER PRIMARY KEY AUTOINCREMENT,
    Active BOOLEAN DEFAULT 0,
    BeginDate DATETIME,
    EndDate DATETIME,
    ClientFX INTEGER,
    Persons INTEGER,
    State INTEGER,
    Recurrency INTEGER,
    Repetitions INTEGER,
    RepParentID INTEGER,
    RepModified BOOLEAN DEFAULT 0,
    ListDate VARCHAR(255) COLLATE TABLINOR_NOCASE,
    ListClient VARCHAR(255) COLLATE TABLINOR_NOCASE,
    LastName VARCHAR(255) COLLATE TABLINOR_NOCASE,
    ListPersons VARCHAR(255) COLLATE TABLINOR_NOCASE,
    ObjectsCount INTEGER,
    ListReserved VARCHAR(255) COLLATE TABLINOR_NOCASE,
    ReservedLetter VARCHAR(255) COLLATE TABLINOR_NOCASE,
    ListRepeats VARCHAR(100) COLLATE TABLINOR_NOCASE,
    ListState VARCHAR(255) COLLATE TABLINOR_NOCASE,
    Prefs VARCHAR(255) COLLATE TABLINOR_NOCASE,
    Created DATETIME,
    MutDate DATETIME,
    MutUser VARCHAR(50) COLLATE TABLINOR_NOCASE
);
CREATE INDEX idx_Reservations_BeginDate ON tbl_Reservations (BeginDate);
CREATE INDEX idx_Reservations_RepParentID ON tbl_Reservations (RepParentID);
-- The length in seconds of a reservation whose dates are both in the stored form, the end not before the begin;
-- 0 for a text begin without an end; -1 for every other row. Searches through the BeginDate index read the
-- longest length and the rows of -1 from here, so they know how far back to begin (the program writes the
-- same expression, see OverlapCondition).
CREATE INDEX idx_Reservations_Span ON tbl_Reservations ((
    CASE WHEN typeof(BeginDate)='text' AND EndDate IS NULL THEN 0
         WHEN typeof(BeginDate)<>'text' OR typeof(EndDate)<>'text' OR length(BeginDate)<>19 OR length(EndDate)<>19
              OR EndDate<BeginDate THEN -1
         WHEN datetime(julianday(BeginDate))=BeginDate AND datetime(julianday(EndDate))=EndDate
              THEN CAST(round((julianday(EndDate)-julianday(BeginDate))*86400) AS INTEGER)
         ELSE -1 END));

CREATE TABLE tbl_ResvObjects (
    ResvObjectID INTEGER PRIMARY KEY AUTOINCREMENT,
    ReservationFX INTEGER,
    VenueObjectFX INTEGER
);
CREATE INDEX idx_ResvObjects_ReservationFX ON tbl_ResvObjects (ReservationFX);
CREATE INDEX idx_ResvObjects_VenueObjectFX ON tbl_ResvObjects (VenueObjectFX);

-- Lookup tables, emptied and refilled in the current language at every start.
CREATE TABLE tbl_ObjectTypes (
    ObjectTypeID INTEGER PRIMARY KEY AUTOINCREMENT,
    ObjectType VARCHAR(255) COLLATE TABLINOR_NOCASE
);
CREATE TABLE tbl_Salutations (
    SalutationID INTEGER PRIMARY KEY AUTOINCREMENT,
    Salutation VARCHAR(255) COLLATE TABLINOR_NOCASE,
    LetterSalutation VARCHAR(255) COLLATE TABLINOR_NOCASE
);
CREATE TABLE tbl_UserTypes (
    UserTypeID INTEGER PRIMARY KEY AUTOINCREMENT,
    UserType VARCHAR(255) COLLATE TABLINOR_NOCASE
);
CREATE TABLE tbl_TimeGrids (
    TimegridID INTEGER PRIMARY KEY AUTOINCREMENT,
    TimegridText VARCHAR(255) COLLATE TABLINOR_NOCASE,
    Minutes INTEGER
);
CREATE TABLE tbl_ResvAutoDelete (
    ResvAutoDeleteID INTEGER PRIMARY KEY AUTOINCREMENT,
    DeleteText VARCHAR(255) COLLATE TABLINOR_NOCASE,
    Days INTEGER
);
CREATE TABLE tbl_Intervals (
    IntervalID INTEGER PRIMARY KEY AUTOINCREMENT,
    IntervalText VARCHAR(255) COLLATE TABLINOR_NOCASE
);
CREATE TABLE tbl_States (
    StateID INTEGER PRIMARY KEY AUTOINCREMENT,
    StateText VARCHAR(255) COLLATE TABLINOR_NOCASE
);
CREATE TABLE tbl_Durations (
    DurationID INTEGER PRIMARY KEY AUTOINCREMENT,
    DurationText VARCHAR(255) COLLATE TABLINOR_NOCASE,
    Minutes INTEGER
);
CREATE TABLE tbl_Languages (
    LanguageID INTEGER PRIMARY KEY AUTOINCREMENT,
    LanguageName VARCHAR(255) COLLATE TABLINOR_NOCASE
);

-- Stored queries.

-- One row per booked object of a reservation.
CREATE VIEW qry_Availability AS
SELECT tbl_ResvObjects.VenueObjectFX, tbl_Reservations.ReservationID, tbl_Reservations.BeginDate,
       tbl_Reservations.EndDate, tbl_Reservations.Active, tbl_Reservations.ClientFX, tbl_Reservations.Persons,
       tbl_Reservations.State, tbl_Reservations.ListClient
FROM tbl_Reservations INNER JOIN tbl_ResvObjects ON tbl_Reservations.ReservationID = tbl_ResvObjects.ReservationFX
ORDER BY tbl_Reservations.BeginDate, tbl_Reservations.ReservationID;

-- One row per preference ticked for a customer.
CREATE VIEW qry_ClientsPrefs AS
SELECT tbl_ClientsPrefs.ClientFX AS ClientID, tbl_Prefs.PrefID, tbl_Prefs.PrefText
FROM tbl_ClientsPrefs INNER JOIN tbl_Prefs ON tbl_ClientsPrefs.PrefFX = tbl_Prefs.PrefID
ORDER BY tbl_Prefs.PrefID;

-- One row per active reservation and venue of its objects (a reservation whose objects lie in two venues
-- is listed under each of them).
CREATE VIEW qry_Reservations AS
SELECT DISTINCT tbl_Reservations.ReservationID, tbl_Reservations.BeginDate, tbl_Reservations.EndDate,
       tbl_VenueObjects.VenueFX, tbl_Reservations.ListDate, tbl_Reservations.ListClient, tbl_Reservations.LastName,
       tbl_Reservations.Persons, tbl_Reservations.ListPersons, tbl_Reservations.ListReserved, tbl_Reservations.State,
       tbl_Reservations.ListState, tbl_Reservations.Prefs, tbl_Reservations.Active, tbl_Reservations.RepParentID,
       tbl_Reservations.Recurrency, tbl_Reservations.ClientFX
FROM (tbl_Reservations INNER JOIN tbl_ResvObjects ON tbl_Reservations.ReservationID = tbl_ResvObjects.ReservationFX)
     INNER JOIN tbl_VenueObjects ON tbl_ResvObjects.VenueObjectFX = tbl_VenueObjects.VenueObjectID
WHERE tbl_Reservations.Active<>0;

-- One row per active reservation; VenueFX is the venue of its first object.
CREATE VIEW qry_ReservationsAll AS
SELECT tbl_Reservations.ReservationID, tbl_Reservations.BeginDate, tbl_Reservations.EndDate,
       (SELECT tbl_VenueObjects.VenueFX FROM tbl_ResvObjects INNER JOIN tbl_VenueObjects
            ON tbl_ResvObjects.VenueObjectFX = tbl_VenueObjects.VenueObjectID
        WHERE tbl_ResvObjects.ReservationFX = tbl_Reservations.ReservationID
        ORDER BY tbl_ResvObjects.ResvObjectID LIMIT 1) AS VenueFX,
       tbl_Reservations.ListDate, tbl_Reservations.ListClient, tbl_Reservations.LastName, tbl_Reservations.Persons,
       tbl_Reservations.ListPersons, tbl_Reservations.ListReserved, tbl_Reservations.State, tbl_Reservations.ListState,
       tbl_Reservations.Prefs, tbl_Reservations.Active, tbl_Reservations.RepParentID, tbl_Reservations.Recurrency,
       tbl_Reservations.ClientFX
FROM tbl_Reservations
WHERE tbl_Reservations.Active<>0;

-- One row per venue object, with the text of its type.
CREATE VIEW qry_VenueObjects AS
SELECT tbl_VenueObjects.VenueObjectID, tbl_VenueObjects.VenueFX, tbl_VenueObjects.ObjectText,
       tbl_ObjectTypes.ObjectType AS ObjType, tbl_VenueObjects.Persons, tbl_VenueObjects.Sort,
       tbl_VenueObjects.ObjectTypeFX
FROM tbl_VenueObjects LEFT JOIN tbl_ObjectTypes ON tbl_VenueObjects.ObjectTypeFX = tbl_ObjectTypes.ObjectTypeID;

-- One row per reservation with its customer's columns, for the printed confirmation and the mail.
CREATE VIEW qry_ReservationPrint AS
SELECT tbl_Reservations.*, tbl_Clients.SalutationFX, tbl_Salutations.Salutation, tbl_Salutations.LetterSalutation,
       tbl_Clients.FirstName, tbl_Clients.Firm, tbl_Clients.Address, tbl_Clients.ZIP, tbl_Clients.City,
       tbl_Clients.Country, tbl_Clients.Phone, tbl_Clients.Mobile, tbl_Clients.Fax, tbl_Clients.Email,
       tbl_Clients.Comments, tbl_Clients.ClientNo, tbl_Clients.GroupFX, tbl_Groups.GroupName
FROM ((tbl_Reservations LEFT JOIN tbl_Clients ON tbl_Reservations.ClientFX = tbl_Clients.ClientID)
      LEFT JOIN tbl_Salutations ON tbl_Clients.SalutationFX = tbl_Salutations.SalutationID)
     LEFT JOIN tbl_Groups ON tbl_Clients.GroupFX = tbl_Groups.GroupID;

-- Delivered rows.

-- The settings as the settings editor shows them for a new installation: default duration 30 minutes
-- (tbl_Durations 1), time grid 15 minutes (tbl_TimeGrids 1), old reservations never deleted
-- (tbl_ResvAutoDelete 1), tool tips and sounds on, user management and full screen off, the German language.
INSERT INTO tbl_Settings (SettingsID, DurationFX, TimegridFX, ResvAutoDeleteFX, UseUserManagement, UseFullscreen,
                          ToolTips, Sounds, HideWizard, LanguageFile)
VALUES (1, 1, 1, 1, 0, 0, -1, -1, 0, 'Deutsch');

INSERT INTO tbl_Prefs (PrefID, PrefText) VALUES (1, 'Fensterplatz');
INSERT INTO tbl_Prefs (PrefID, PrefText) VALUES (2, 'Nichtraucher');
INSERT INTO tbl_Prefs (PrefID, PrefText) VALUES (3, 'Kinderstuhl');
INSERT INTO tbl_Prefs (PrefID, PrefText) VALUES (4, 'Rollstuhlgerecht');
INSERT INTO tbl_Prefs (PrefID, PrefText) VALUES (5, 'Vegetarisch');
INSERT INTO tbl_Prefs (PrefID, PrefText) VALUES (6, 'Allergien');
INSERT INTO tbl_Prefs (PrefID, PrefText) VALUES (7, 'Ruhiger Tisch');
INSERT INTO tbl_Prefs (PrefID, PrefText) VALUES (8, 'Stammgast');

-- Time-window presets: lunch, afternoon, evening.
INSERT INTO tbl_TimeFilters (TimeFilterID, TimeFrom, TimeTo) VALUES (1, '1899-12-30 11:30:00', '1899-12-30 14:30:00');
INSERT INTO tbl_TimeFilters (TimeFilterID, TimeFrom, TimeTo) VALUES (2, '1899-12-30 14:30:00', '1899-12-30 17:30:00');
INSERT INTO tbl_TimeFilters (TimeFilterID, TimeFrom, TimeTo) VALUES (3, '1899-12-30 17:30:00', '1899-12-30 23:00:00');
