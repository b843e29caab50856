// A long session: 2,000 entry displays and 200 component searches in the shown main window, as a
// user moving down result lists would make them. It prints the resident memory of the program's
// process and of the browser pane's page process at the start, after 1,000, 1,500 and 2,000
// displays; the goal is less than 10 MB of growth for each between 1,000 and 2,000. The row at
// 1,500 shows whether growth goes on or a figure caught the page process mid-swing.
//
// It writes page files, glyph pictures and the component search's scratch table in the
// dictionary's folder, as the program does.
#include "../BenchWindows.h"
#include "BrowserPane.h"
#include "MainWindow.h"
#include "SearchStatements.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <cstdio>

namespace {

constexpr int kDisplays = 2000;
constexpr int kDisplaysPerSearch = 10;
// Component searches in turn, from large lists to small ones.
const char* const kComponents[] = {"口", "木", "水", "一", "木口", "氵工", "言", "日月", "人", "土"};

// Resident memory of a process in MB, from the kernel's own count; -1 when it cannot be read.
double residentMb(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

struct Sample {
    int displays;
    double mainMb;
    double pageMb;
    double seconds;
};

} // namespace

int main(int argc, char** argv) {
    BenchApplication app(argc, argv);
    MainWindow form(benchSettings(), benchDistFolder());
    waitForDictionary(form);
    form.show();
    QTest::qWaitForWindowExposed(&form);
    BrowserPane* pane = form.browserPane;
    QWebEnginePage* page = pane->view()->page();
    QSignalSpy shown(pane, &BrowserPane::DownloadComplete);
    // The home page first, so that the page process exists and has settled.
    QTest::qWaitFor([&] { return shown.count() > 0; }, 60000);

    QElapsedTimer clock;
    clock.start();
    std::vector<Sample> samples;
    const auto sample = [&](int displays) {
        samples.push_back({displays, residentMb(QCoreApplication::applicationPid()),
                           residentMb(page->renderProcessPid()), clock.elapsed() / 1000.0});
        const Sample& s = samples.back();
        fprintf(stderr, "%5d displays: main %.1f MB, page %.1f MB (%.0f s)\n", s.displays, s.mainMb, s.pageMb,
                s.seconds);
    };
    int missed = 0;
    PageWait wait(pane);
    const auto display = [&](const std::function<void()>& start) {
        if (!wait.after(start))
            ++missed;
    };

    form.loadResultList(SearchStatements::fullList());
    sample(0);
    int searches = 0;
    int row = 0;
    for (int displays = 1; displays <= kDisplays; ++displays) {
        if (displays % kDisplaysPerSearch == 1) {
            // A component search lists its characters and shows the first of them.
            form.componentMode->setChecked(true);
            form.searchBox->setText(QString::fromUtf8(kComponents[searches % std::size(kComponents)]));
            display([&] { form.onSearchClicked(); });
            ++searches;
            row = 0;
        } else {
            const int rows = form.resultQuery.recordCount();
            row = rows > 0 ? (row + 1) % rows : 0;
            display([&] { form.resultQuery.moveTo(row); });
        }
        if (displays == kDisplays / 2 || displays == kDisplays * 3 / 4 || displays == kDisplays)
            sample(displays);
    }

    const Sample& start = samples.at(0);
    const Sample& middle = samples.at(1);
    const Sample& end = samples.back();
    printf("soak: %d entry displays, %d of them after a component search (%d searches), %d without a load\n",
           kDisplays, searches, searches, missed);
    printf("%-10s %14s %14s\n", "displays", "main RSS MB", "page RSS MB");
    for (const Sample& s : samples)
        printf("%-10d %14.1f %14.1f\n", s.displays, s.mainMb, s.pageMb);
    printf("growth 0 -> 1000:    main %+.1f MB, page %+.1f MB\n", middle.mainMb - start.mainMb,
           middle.pageMb - start.pageMb);
    printf("growth 1000 -> 2000: main %+.1f MB, page %+.1f MB (goal: under 10 MB each)\n",
           end.mainMb - middle.mainMb, end.pageMb - middle.pageMb);
    printf("time: %.0f s\n", end.seconds);
    return 0;
}
