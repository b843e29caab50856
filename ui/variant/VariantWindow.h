#pragma once

#include "AppSettings.h"
#include "Query.h"

#include <QWidget>

class AddOnLauncher;
class BrowserPane;
class MainWindow;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The variant dictionary window: looks a character up in yitizi and browses its page on the
// variant add-on's local server. Created hidden at start and shown from the main window; closing
// it only hides it, with its state kept. It never keeps the program running by itself.
// Lifetime: the main window (whose connection its query uses) must outlive it; the add-on it
// started stops when it is destroyed. Threading: user-interface thread only.
class VariantWindow : public QWidget {
    Q_OBJECT
public:
    VariantWindow(MainWindow* main, const AppSettings& settings, QWidget* parent = nullptr);
    ~VariantWindow() override;

    // Handlers.
    void onCreated();
    void onShown();
    void onLookupClicked();
    void onInputKeyPress(int key);
    void onHomeClicked();
    void onDetailsClicked();
    void onBackClicked();
    void onForwardClicked();
    void onComponentPageClicked();
    void onHardCharactersClicked();
    void onPaneCommandStateChanged(int command, bool enable);
    void onPaneStatusTextChanged(const QString& text);
    void onPaneNewWindow(bool* cancel);

    QString home() const { return m_home; }
    QString ucode() const { return m_ucode; }
    QString newUrl() const { return m_newUrl; }
    AddOnLauncher* addOnLauncher() const { return m_launcher; }

    // Data component over the main window's main dictionary.
    Query lookupQuery;

    // Controls, in the window's creation order.
    BrowserPane* browserPane = nullptr;
    QGroupBox* inputFrame = nullptr;
    QLabel* inputLabel = nullptr;
    QLineEdit* inputBox = nullptr;
    QPushButton* lookupButton = nullptr;
    QGroupBox* navigationFrame = nullptr;
    QPushButton* detailsButton = nullptr;
    QPushButton* homeButton = nullptr;
    QPushButton* backButton = nullptr;
    QPushButton* forwardButton = nullptr;
    QPushButton* componentPageButton = nullptr;
    QPushButton* hardCharactersButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void connectHandlers();

    MainWindow* m_main;
    AppSettings m_settings;
    QString m_home;
    QString m_ucode;
    QString m_newUrl;
    AddOnLauncher* m_launcher = nullptr;
};
