#pragma once

#include "core/Config.h"
#include "core/frames/FormMasterDialog.h"
#include "core/frames/Frame.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QScrollArea;

namespace pelorin {

class DataModule;

/// The controls that the settings dialog of the start-up and the settings screen of the system menu share: the
/// engine, the file, the server and the web-service address.
class DatabaseSettingsEditor : public QWidget {
public:
    explicit DatabaseSettingsEditor(QWidget* parent = nullptr);

    /// The boxes from Config.ini, with `defaults` for its missing keys.
    void LoadSettings(const QString& appDir, const DatabaseConfig& defaults);
    /// All six keys, as the boxes hold them; the password only as the user gave it.
    void SaveSettings(const QString& appDir) const;
    /// The stored address when the connection is open, else an empty box.
    void LoadWebAddress(DataModule& dm);
    /// Stores the address when the user has changed the box, and only then. Throws when it cannot be stored,
    /// keeping the box as it is.
    void StoreWebAddress(DataModule& dm);
    void SetReadOnly(bool readOnly);

private:
    QButtonGroup* EditDBType_;
    /// The provider as loaded, written back while no engine is chosen.
    QString Provider_;
    QLineEdit* EditMSAccessFile_;
    QLineEdit* EditMSServerName_;
    QLineEdit* EditMSDatabaseName_;
    QLineEdit* EditMSLogin_;
    QLineEdit* EditMSPassword_;
    /// Config.ini held a password line when the boxes were loaded.
    bool PasswordStored_ = false;
    QLineEdit* EditWS_;
};

/// Shown by the start-up when the database cannot be opened. OK writes the settings and reconnects.
class FormDialogDBConfig : public FormMasterDialog {
public:
    explicit FormDialogDBConfig(DataModule& dm, QWidget* parent = nullptr);
    /// True when OK closed it: the settings were written and a reconnect tried, whether or not it opened.
    /// `reason`, why the database could not be opened, stands above the settings.
    bool Execute(const QString& reason = {});

private:
    /// As wide as the reason reads well and as high as it needs, within the screen.
    void FitToScreen();

    DataModule& Dm_;
    QLabel* LabelReason_;
    QScrollArea* Reason_ = nullptr;
    DatabaseSettingsEditor* Editor_;
};

/// Asks for a server, a database, a user and a password, for the import of an older database.
class FormDialogSQLConfig : public FormMasterDialog {
public:
    explicit FormDialogSQLConfig(QWidget* parent = nullptr);
    /// The four boxes, whichever way the dialog closed; true only for OK.
    bool Execute(QString& server, QString& database, QString& user, QString& password);
};

/// The settings screen of the system menu. It has no save button: leaving the screen writes the settings (at full
/// permission) and reconnects.
class DatabaseConfigFrame : public Frame {
public:
    DatabaseConfigFrame(Shell& shell, DataModule& dm, QWidget* parent = nullptr);

    static constexpr int ModuleCode = 5302;

    void ShowFrame(int permit) override;
    void AskSave() override;

protected:
    void MakeReadOnly() override;

private:
    DataModule& Dm_;
    DatabaseSettingsEditor* Editor_;
    bool Editable_ = false;
};

} // namespace pelorin
