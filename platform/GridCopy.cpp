#include "GridCopy.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTableView>

namespace GridCopy {

namespace {
// Lives as a child of the grid it watches. The grid's own copy key would take the current cell,
// which is whatever column the row was entered by.
class CopyKeyFilter : public QObject {
public:
    CopyKeyFilter(QTableView* grid, const QString& columnTitle)
        : QObject(grid), m_grid(grid), m_columnTitle(columnTitle) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_grid)
            return false;
        // The grid accepts the sequence as an override first, or a window shortcut could take it.
        if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (!key->matches(QKeySequence::Copy))
                return false;
            if (event->type() == QEvent::ShortcutOverride) {
                event->accept();
                return true;
            }
            const QString text = copiedText(m_grid, m_columnTitle);
            if (!text.isEmpty())
                QGuiApplication::clipboard()->setText(text);
            return true;
        }
        return false;
    }

private:
    QTableView* m_grid;
    QString m_columnTitle;
};
} // namespace

QString copiedText(const QTableView* grid, const QString& columnTitle) {
    const QAbstractItemModel* model = grid->model();
    const int row = grid->currentIndex().row();
    if (!model || row < 0)
        return QString();
    for (int column = 0; column < model->columnCount(); ++column)
        if (model->headerData(column, Qt::Horizontal).toString() == columnTitle)
            return model->index(row, column).data().toString();
    return QString();
}

void install(QTableView* grid, const QString& columnTitle) {
    grid->installEventFilter(new CopyKeyFilter(grid, columnTitle));
}

} // namespace GridCopy
