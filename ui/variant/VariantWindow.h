#pragma once

#include "AddOnLauncher.h"
#include "AppSettings.h"
#include "Query.h"

#include <QWidget>

class AddOnRequestGuard;
class BrowserPane;
class MainWindow;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWebEngineLoadingInfo;
class QWebEngineProfile;

// The variant dictionary window: looks a character up in yitizi and browses its page from the
// variant add-on, which its pane reaches over the user's own channel (AddOnScheme). Created hidden at start
// and shown from the main window; closing it only hides it, with its state kept. It never keeps the program
// running by itself. Its pane shows the add-on's pages only, and only once the add-on has proved that it is
// ours (AddOnLauncher, AddOnRequestGuard); otherwise, and when a page cannot be had, it shows a message of
// its own (NoticePage). Lifetime: the main window (whose connection its query uses) must outlive it; the
// add-on it started stops when it is destroyed. Threading: user-interface thread only.
class VariantWindow : public QWidget {
    Q_OBJECT
public:
    VariantWindow(MainWindow* main, const AppSettings& settings, QWidget* parent = nullptr);
    ~VariantWindow() override;

    // Starts the add-on in the background (the entry pages link to it too); returns at once.
    void startAddOn();

    // Handlers.
    void onCreated();
    void onShown();
    void onLookupClicked();
    void onInputKeyPress(int key);
    void onHomeClicked();
    // Esc, wherever the focus is in the window: closes it.
    void onEscapePressed();
    void onDetailsClicked();
    void onBackClicked();
    void onForwardClicked();
    void onComponentPageClicked();
    void onHardCharactersClicked();
    void onPaneCommandStateChanged(int command, bool enable);
    void onPaneStatusTextChanged(const QString& text);
    void onPaneNewWindow(bool* cancel);
    void onPaneBeforeNavigate(const QString& url);
    void onPaneLoadingChanged(const QWebEngineLoadingInfo& info);
    void onAddOnStateChanged(AddOnLauncher::State state);
    // An entry page's link to the add-on's site, clicked in the main window.
    void onVariantPageRequested(const QString& url);

    QString home() const { return m_home; }
    QString ucode() const { return m_ucode; }
    QString newUrl() const { return m_newUrl; }
    AddOnLauncher* addOnLauncher() const { return m_launcher; }
    AddOnRequestGuard* requestGuard() const { return m_guard; }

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
    // Shows `address` on the add-on's site once the add-on is known to be ours, starting it when
    // it is not running; a message instead when it cannot be had.
    void showAddOnPage(const QString& address);
    void fitToScreen();
    void placeNavigationButtons();

    MainWindow* m_main;
    AppSettings m_settings;
    QString m_home;
    QString m_ucode;
    QString m_newUrl;
    AddOnLauncher* m_launcher = nullptr;
    AddOnRequestGuard* m_guard = nullptr;
    QWebEngineProfile* m_profile = nullptr; // the pane's, with the add-on's scheme
    QString m_pendingAddress;               // waits for the add-on's proof
    bool m_retried = false;                 // the failed page was asked for again after a check
    QString m_openedOutside;                // the last link handed to the desktop's browser
    bool m_placed = false;                  // centred once; later showings keep the user's place
};
