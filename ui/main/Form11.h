#pragma once

#include "AppSettings.h"
#include "Connection.h"
#include "CurrentEntry.h"
#include "PanelDrag.h"
#include "Query.h"

#include <QVariantList>
#include <QWidget>

class ComponentSearchRunner;
class BrowserPane;
class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QueryTableModel;

// The main window. Its handlers keep the names of the window's events and stay short: the work
// they start lives in classes that need no window.
// Lifetime: owns both connections and the queries over them for the whole run.
// Threading: user-interface thread only.
class Form11 : public QWidget {
    Q_OBJECT
public:
    // programFolder: the folder of the executable, ending in "/"; the home page, the glyph
    // pictures and the page files as shown are found there. The dictionaries, the template and
    // the page files as written are named relative to the current directory, which is expected
    // to be the same folder.
    Form11(const AppSettings& settings, const QString& programFolder, QWidget* parent = nullptr);
    ~Form11() override;

    // The style sheet and the logo live in this library's resources, which a static library
    // must register itself before anything reads them.
    static void initResources();

    // The result-list loader: every list of characters reaches the grid through here.
    void bspy(const QString& s, const QVariantList& params = {});
    void chazi(const QString& zi2);

    // Handlers.
    void FormCreate();
    void FormShow();
    void FormResize();
    void q2AfterScroll();
    void Button1Click();
    void Edit1KeyPress(int key);
    void N1Click();
    void Button2Click() {}
    void cbClick();
    void DBGrid1CellClick();
    void webStatusTextChange(const QString&) {}
    void webDownloadComplete() {}
    void webBeforeNavigate2(const QString& url);
    void webCommandStateChange(int command, bool enable);
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Panel2MouseDown();
    void Panel2MouseMove();
    void Panel2MouseUp();
    void Image1Click();
    void Label2Click();
    void Label3Click();
    void Label4Click();
    void Label5Click();
    void Label6Click();
    void Button10Click();
    void Button11Click();
    void Button5Click();

    // The component search, run by Button1Click in mode bj (Form11Components.cpp).
    void runComponentSearch(const QString& searchText);
    // Button3 "部首" and Button4 "部件": show the pickers (Form11Components.cpp).
    void StaticText1Click();
    void StaticText2Click();
    void setPickers(QWidget* componentPicker, QWidget* radicalPicker);

    void shownr(const QString& id, int no);
    void shownr2(const QString& id, int no);
    // Makes sure the glyph picture of an indexed character exists (hanzi/<id>.png).
    void zzimg(const QString& zi, const QString& id);

    const CurrentEntry& entry() const { return m_entry; }
    QString programFolder() const { return m_programFolder; }
    QString memo2Template() const { return m_memo2Template; }

    // Data components.
    Connection c1;
    Connection c2;
    Query q2;
    Query aq;
    QueryTableModel* UniDataSource1 = nullptr;

    // Controls, in the window's creation order.
    QLabel* Image1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    BrowserPane* web = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QTableView* DBGrid1 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button1 = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QGroupBox* Group1 = nullptr;
    QRadioButton* hz = nullptr;
    QRadioButton* py = nullptr;
    QRadioButton* bs = nullptr;
    QRadioButton* uc = nullptr;
    QRadioButton* bj = nullptr;
    QRadioButton* bs2 = nullptr;
    QRadioButton* wb = nullptr;
    QRadioButton* cj = nullptr;
    QRadioButton* sj = nullptr;
    QRadioButton* bhs = nullptr;
    QRadioButton* fc = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QFrame* Panel2 = nullptr;
    QPushButton* Button6 = nullptr;
    QPushButton* Button7 = nullptr;
    QPushButton* Button8 = nullptr;
    QPushButton* Button9 = nullptr;
    QPushButton* Button10 = nullptr;
    QPushButton* Button11 = nullptr;
    QPushButton* Button5 = nullptr;
    QCheckBox* cb = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* N1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void connectHandlers();
    void connectNavigation();
    // Mouse events of the panel, the logo and the footer labels.
    bool navigationEvent(QObject* watched, QEvent* event);
    void setLabelCaption(QLabel* label, const QString& caption);
    // The home page in the program folder, or empty when it is missing.
    QString homePage() const;
    // Writes the next page file and shows it in the pane.
    void showPage(const QString& text);
    QString searchText() const;

    AppSettings m_settings;
    QString m_programFolder;
    CurrentEntry m_entry;
    QString m_memo2Template;
    PanelDrag m_drag;
    // Made with the first component search; a child of this window.
    ComponentSearchRunner* m_componentSearch = nullptr;
    QWidget* m_fbj = nullptr;
    QWidget* m_fbs = nullptr;
};
