#pragma once

#include "AppSettings.h"
#include "Connection.h"
#include "CurrentEntry.h"
#include "OutboundLinks.h"
#include "PanelDrag.h"
#include "ProgramFolders.h"
#include "Query.h"
#include "SearchStatements.h"
#include "ShownList.h"
#include "ShownPage.h"
#include "ZhuyinChoice.h"

#include <QHash>
#include <QVariantList>
#include <QWidget>

class ComponentSearchRunner;
class HandwritingWindow;
class NotebookStore;
class NotebookWindow;
class BrowserPane;
class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QModelIndex;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QueryTableModel;
class ReadingSpeaker;

// The main window. Its handlers keep the names of the window's events and stay short: the work
// they start lives in classes that need no window.
// Lifetime: owns both connections and the queries over them for the whole run.
// Threading: user-interface thread only.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    // programFolder: the folder of the executable, ending in "/"; the home page, the glyph
    // pictures and the page files as shown are found there. The dictionaries, the template and
    // the page files as written are named relative to the current directory, which is expected
    // to be the same folder.
    MainWindow(const AppSettings& settings, const QString& programFolder, QWidget* parent = nullptr);
    // An installed copy's folder may be read-only: then the page files and glyph pictures are
    // written to the folders' writable place, and the dictionaries are opened read-only, with a
    // temporary table standing in for the scratch table.
    MainWindow(const AppSettings& settings, const ProgramFolders& folders, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The style sheet and the logo live in this library's resources, which a static library
    // must register itself before anything reads them.
    static void initResources();

    // The result-list loader: every list of characters reaches the grid through here. `probe`,
    // for a list that stops at the cap, returns a row when more characters match.
    // Lists the rows of `sql` on `dictionary`, the main dictionary when null.
    void loadResultList(const QString& sql, const QVariantList& params = {}, const QString& probe = {},
                        Connection* dictionary = nullptr);
    void lookUpCharacter(const QString& character);
    // Searches for `text` in mode 汉字, as if the user had chosen the mode and typed it.
    void lookUpTyped(const QString& text);

    // Whether the main dictionary's opening at start is over (opened or failed), its full list
    // loaded and dictionaryOpened() sent.
    bool isDictionaryOpened() const { return m_dictionaryOpened; }

    // Handlers.
    void onCreated();
    // The main dictionary has opened, or failed to, in the background: the full list, the count
    // in the caption.
    void onDictionaryOpened();
    void onShown();
    void onResized();
    void onResultRowChanged();
    // The grid marks a row (MainWindowHomeMark.cpp).
    void onSearchClicked();
    void onSearchBoxKeyPress(int key);
    // Down in the search box: into the list.
    void onSearchBoxDownPressed();
    void onModeToggled();
    void onCopyTriggered();
    // The pane stands on another page: the window follows what that page shows.
    void onPaneNavigateComplete(const QString& url);
    void onRefreshListTriggered();
    void onRefreshClicked() {}
    void onImageOnlyClicked();
    void onResultCellClicked();
    void onPaneStatusTextChanged(const QString&) {}
    void onPaneDownloadComplete() {}
    void onPaneBeforeNavigate(const QString& url);
    void onPaneCommandStateChanged(int command, bool enable);
    void onBackClicked();
    void onForwardClicked();
    void onHomeClicked();
    void onNavigationPanelMouseDown();
    void onNavigationPanelMouseMove();
    void onNavigationPanelMouseUp();
    void onLogoClicked();
    void onScansLabelClicked();
    void onWebsiteLabelClicked();
    void onKangxiLabelClicked();
    void onShuowenLabelClicked();
    void onHanyuLabelClicked();
    void onComponentSearchClicked();
    void onTwoStepClicked();
    void onOnlineClicked();
    // F5: speaks the first reading of the entry on show, or stops it (MainWindowSpeech.cpp).
    void onSpeakKeyPressed();

    // The component search, run by onSearchClicked in mode bj (MainWindowComponents.cpp).
    void runComponentSearch(const QString& searchText);
    // radicalPickerButton "部首" and componentPickerButton "部件": show the pickers
    // (MainWindowComponents.cpp).
    void onRadicalPickerClicked();
    void onComponentPickerClicked();
    void setPickers(QWidget* componentPicker, QWidget* radicalPicker);
    // Shows a picker beside this window, wholly on this window's screen and clear of the result
    // list where the screen has room (ToolWindowPlacement), made smaller where it would cover
    // the list or the search box (ToolWindowFit); an open picker is brought to the
    // front and placed again. The picker's size hint is its designed client size.
    void showPicker(QWidget* picker);
    // Shows a tool window (a picker, the 手写 pad) by the pickers' rule, clear of the union of
    // `keepInSight` where the screen has room; `fitToScreen` fixes its size to its size hint
    // within the screen (a window whose layout fixes its size keeps that).
    void showToolWindow(QWidget* tool, const QList<QWidget*>& keepInSight, bool fitToScreen);
    // variantButton "异体字字典": shows the variant dictionary window (MainWindowComponents.cpp).
    void onVariantClicked();
    void setVariantWindow(QWidget* variantWindow);
    // A click on a link of an entry page to the variant add-on's site: the variant window comes
    // forward, asked by variantPageRequested to show the page (MainWindowComponents.cpp).
    void onPaneVariantLinkClicked(const QString& url);
    // handwritingButton "手写": shows the 手写 window, made at the first click; a character
    // chosen there is looked up as mode 汉字 looks it up (MainWindowComponents.cpp).
    void onHandwritingClicked();
    void onHandwritingCharacterChosen(const QString& character);
    // The history and the 生字本 (MainWindowNotebook.cpp). Without a store (the tests of other
    // parts) 历史 and 生字本 stay greyed; a store that did not open leaves them saying why.
    void setNotebook(NotebookStore* notebook);
    // favouriteButton and Ctrl+D: the entry on show into the 生字本, or out of it again.
    void onFavouriteClicked();
    void onNotebookClicked();
    void onNotebookCharacterChosen(const QString& character);
    // The pane shows a page: an entry's character goes into the history.
    void onNotebookPageShown(const QString& url);
    void showFavouriteState();

    void showIndexedEntry(const QString& id, int pageNumber);
    void showImageOnlyEntry(const QString& id, int pageNumber);
    // Makes sure the glyph picture of an indexed character exists (hanzi/<id>.png).
    void ensureGlyphPicture(const QString& zi, const QString& id);

    const CurrentEntry& entry() const { return m_entry; }
    QString programFolder() const { return m_programFolder; }
    QString imageOnlyTemplate() const { return m_imageOnlyTemplate; }

    // Data components.
    Connection bodyDictionary;
    Connection mainDictionary;
    // The same file, for the explanation search alone (ExplanationSearch).
    Connection explanationSearch;
    Query resultQuery;
    Query scratchQuery;
    QueryTableModel* resultModel = nullptr;

    // Controls, in the window's creation order.
    QLabel* logoLabel = nullptr;
    QGroupBox* entryFrame = nullptr;
    QPlainTextEdit* pageMemo = nullptr;
    QPlainTextEdit* templateMemo = nullptr;
    BrowserPane* browserPane = nullptr;
    QGroupBox* resultFrame = nullptr;
    QTableView* resultGrid = nullptr;
    QGroupBox* searchFrame = nullptr;
    QLabel* searchPromptLabel = nullptr;
    QLineEdit* searchBox = nullptr;
    QPushButton* refreshButton = nullptr;
    QPushButton* searchButton = nullptr;
    QFrame* footerPanel = nullptr;
    QLabel* scansLabel = nullptr;
    QLabel* websiteLabel = nullptr;
    QLabel* kangxiLabel = nullptr;
    QLabel* shuowenLabel = nullptr;
    QLabel* hanyuLabel = nullptr;
    QGroupBox* modeGroup = nullptr;
    QRadioButton* characterMode = nullptr;
    QRadioButton* pinyinMode = nullptr;
    QRadioButton* radicalMode = nullptr;
    QRadioButton* codePointMode = nullptr;
    QRadioButton* componentMode = nullptr;
    QRadioButton* strokeOrderMode = nullptr;
    QRadioButton* wubiMode = nullptr;
    QRadioButton* cangjieMode = nullptr;
    QRadioButton* fourCornerMode = nullptr;
    QRadioButton* strokeCountMode = nullptr;
    QRadioButton* explanationMode = nullptr;
    QPushButton* radicalPickerButton = nullptr;
    QPushButton* componentPickerButton = nullptr;
    QFrame* navigationPanel = nullptr;
    QPushButton* backButton = nullptr;
    QPushButton* forwardButton = nullptr;
    QPushButton* homeButton = nullptr;
    QPushButton* variantButton = nullptr;
    QPushButton* componentSearchButton = nullptr;
    QPushButton* twoStepButton = nullptr;
    QPushButton* onlineButton = nullptr;
    QCheckBox* imageOnlyCheck = nullptr;
    QPushButton* handwritingButton = nullptr;
    QPushButton* historyButton = nullptr;
    QPushButton* notebookButton = nullptr;
    QPushButton* favouriteButton = nullptr;
    QMenu* resultMenu = nullptr;
    QAction* copyAction = nullptr;
    QAction* refreshListAction = nullptr;
    // Under the list: how many rows it holds, whether the cap cut it, or that nothing was found.
    QLabel* resultStatusLabel = nullptr;

signals:
    // Once, when the main dictionary's opening at start is over: what reads it may read now
    // without waiting.
    void dictionaryOpened();
    // The variant window is asked to show `url`, a page of the add-on's site.
    void variantPageRequested(const QString& url);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setMainDictionaryKey();
    void createControls();
    void createNotebookControls();
    void connectHandlers();
    void connectNavigation();
    // Makes the speaker and binds F5 (MainWindowSpeech.cpp).
    void setUpSpeech();
    // When `url` is a reading's play control, speaks it (or stops it) and returns true.
    bool followSpeechLink(const QString& url);
    // Mouse events of the panel, the logo and the footer labels.
    bool navigationEvent(QObject* watched, QEvent* event);
    void setLabelCaption(QLabel* label, const QString& caption);
    // Greys the outbound controls that have nothing to open for the entry on show, and says why
    // in their tooltips; called whenever the entry changes.
    void showLinkStates();
    // Keeps 部件查字 and 异体字字典 inside a narrow window.
    void keepTopButtonsWhole();
    // The entry on show has no page in the Kangxi, Shuowen or Hanyu Da Zidian texts (yet).
    void clearBookKeys();
    // Opens what the control of `target` stands for, if anything.
    void openLink(OutboundLinks::Target target);
    // The home page in the program folder, or empty when it is missing.
    QString homePage() const;
    // Writes the next page file and shows it in the pane (only writes it while the window is
    // being created).
    // `id`: the entry the page shows, empty for none.
    void showPage(const QString& text, const QString& id);
    QString searchText() const;
    // The traditional forms that the explanation search looks for, read on first use; none when
    // the dictionary has no such table.
    const SearchStatements::TraditionalForms& traditionalForms();
    SearchStatements::Mode checkedMode() const;
    // The row count, the cap and "nothing found" under the list, and the page for the last.
    void reportList(const QString& probe, const QVariantList& params);
    void showNotFound(const QString& text, SearchStatements::Mode mode);
    // The character column in a face large enough to read, every column as wide as its longest
    // value, the character first.
    // The face of the list's characters, and the height of its rows, the same for every list.
    QFont listCharacterFace() const;
    void setUpListRows();
    void fitResultColumns();
    // The record of what the window says about a page it has just put into the pane.
    void recordShownPage(const QString& address, const QString& id);
    void restoreShownPage(const ShownPage& page);
    // Marks the list's row of an entry without showing the entry again; no row when the list
    // lacks it.
    void markListRow(const QString& id);
    // The list a page went with, listed again without showing its first row's entry
    // (MainWindowListHistory.cpp).
    void restoreList(const ShownList& list);
    // Keeps what the list now holds under a new serial, for the pages shown with it; forgets the
    // lists no page refers to any more.
    void keepList(const ShownList& list);
    // A row picked in the grid while the list's current row is not the entry on show.
    void onResultGridRowPicked(int row);
    // The id column hidden, the faces and widths of the others.
    void showListColumns();
    // The captions of the home page, as at the first showing.
    void showHomeCaptions();
    // No row marked while the first home page is on show (MainWindowHomeMark.cpp).
    void unmarkListForHomePage();

    AppSettings m_settings;
    QString m_programFolder;
    // Where page files ("tmp/") and glyph pictures ("hanzi/") are written; ends in "/".
    QString m_writableFolder;
    CurrentEntry m_entry;
    QString m_imageOnlyTemplate;
    PanelDrag m_drag;
    bool m_shownOnce = false;
    // Set while the list of the start is loaded: the pane is kept for the home page.
    bool m_creating = false;
    bool m_fullListWhenOpened = true; // false when the image-only template could not be read
    bool m_dictionaryOpened = false;
    // The caption's count of characters, read ahead while the dictionary opens.
    Query m_characterCount;
    // The search whose list the loader is about to show, for the line under the list.
    struct ListSearch {
        bool active = false;
        SearchStatements::Mode mode = SearchStatements::Mode::Character;
        QString text;
    };
    ListSearch m_listSearch;
    // By the address the pane reports for the page.
    QHash<QString, ShownPage> m_shownPages;
    // Set while the list's mark moves to follow the pane: the entry is on show already.
    bool m_markingRow = false;
    // The lists that pages went with, by serial; the one the grid holds.
    QHash<int, ShownList> m_lists;
    int m_listSerial = 0;
    int m_currentList = 0;
    // The list's current row when the entry on show is not in the list (a link led elsewhere):
    // picking that row shows its entry again. -1 when the current row is the entry on show.
    int m_staleRow = -1;
    // Made with the first component search; a child of this window.
    ComponentSearchRunner* m_componentSearch = nullptr;
    QWidget* m_componentPicker = nullptr;
    QWidget* m_radicalPicker = nullptr;
    QWidget* m_variantWindow = nullptr;
    ZhuyinChoice m_zhuyin;
    SearchStatements::TraditionalForms m_traditionalForms;
    bool m_traditionalFormsRead = false;
    HandwritingWindow* m_handwritingWindow = nullptr;
    NotebookStore* m_notebook = nullptr;
    // Made at the first click of 生字本; a child of this window.
    NotebookWindow* m_notebookWindow = nullptr;
    // The indexed entry on show, empty for none: what the 生字本 switch takes or gives back.
    QString m_notebookId;
    QString m_notebookCharacter;
    // A child of this window; its voice folder lies in the writable folder.
    ReadingSpeaker* m_speaker = nullptr;
};
