// The accessibility of a view that is an fw::AccessibleTable: a table over
// the view's widget with one cell interface per cell, read from the view
// whenever a screen reader asks, and the events that tell it what changed
// once the view has painted; and the notification that fw::Announce shows.
#include "framework/internal/accessible_views.h"

#include "framework/accessible.h"
#include "framework/internal/fwqt.h"
#include "framework/internal/widgets.h"
#include "framework/wnd.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QHash>

#include <vector>

namespace fw {
namespace {

class TableInterface;

// Tables that a screen reader has looked at, by their view's widget.
QHash<const QObject*, TableInterface*>& Tables() {
    static QHash<const QObject*, TableInterface*> tables;
    return tables;
}

class CellInterface : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    CellInterface(TableInterface* table, int col, int row)
        : m_table(table), m_col(col), m_row(row) {}

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_col; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override;
    int rowExtent() const override;
    QAccessibleInterface* table() const override;

private:
    TableInterface* m_table; // owns this cell
    int m_col;
    int m_row;
};

// What a screen reader was last told of a table.
struct Reading {
    QString name;
    QStringList cells; // their names, in reading order
    int nFocus = -1;   // the focused cell's index; -1 while the view has no focus
};

// The view's own widget, as a table. Cells are numbered in reading order,
// row by row, as Qt numbers a table's children.
class TableInterface : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    // The focused cell is told at the first paint, after the focus event
    // that Qt sends for the table itself.
    explicit TableInterface(QWidget* view)
        : QAccessibleWidget(view, QAccessible::Table), m_key(view) {
        Tables().insert(m_key, this);
        m_seen = Read();
        m_seen.nFocus = -1;
    }

    ~TableInterface() override {
        Tables().remove(m_key);
        for (QAccessible::Id id : m_cells)
            if (id)
                QAccessible::deleteAccessibleInterface(id);
        if (m_outside)
            QAccessible::deleteAccessibleInterface(m_outside);
    }

    const AccessibleTable* Data() const {
        return dynamic_cast<const AccessibleTable*>(CWnd::FromHandle(widget()));
    }
    int Columns() const { return Data() ? Data()->ColumnCount() : 0; }
    int Rows() const { return Data() ? Data()->RowCount() : 0; }

    bool IsCell(int col, int row) const {
        return col >= 0 && row >= 0 && col < Columns() && row < Rows();
    }

    // A reader may ask for any cell; Qt's bridge uses what it gets
    // unchecked, so a cell outside the board is one empty cell at (-1, -1)
    // that spans nothing.
    QAccessibleInterface* Cell(int col, int row) const {
        if (!IsCell(col, row))
            return Outside();
        const int nCols = Columns();
        const auto index = static_cast<std::size_t>(row * nCols + col);
        if (m_cells.size() != static_cast<std::size_t>(nCols * Rows()))
            m_cells.assign(static_cast<std::size_t>(nCols * Rows()), 0);
        if (!m_cells[index]) {
            auto* cell = new CellInterface(const_cast<TableInterface*>(this), col, row);
            m_cells[index] = QAccessible::registerAccessibleInterface(cell);
        }
        return QAccessible::accessibleInterface(m_cells[index]);
    }

    QWidget* View() const { return widget(); }
    bool HasFocus() const { return widget() && widget()->hasFocus(); }
    bool IsCurrent(int col, int row) const {
        int nCol = -1;
        int nRow = -1;
        if (const AccessibleTable* data = Data())
            data->CurrentCell(&nCol, &nRow);
        return col == nCol && row == nRow;
    }

    // Tells what changed since the screen reader was told last.
    void Painted() {
        const Reading now = Read();
        if (now.name != m_seen.name)
            Send(this, QAccessible::NameChanged);
        const int nCols = Columns();
        if (now.cells.size() == m_seen.cells.size())
            for (int i = 0; i < now.cells.size(); ++i)
                if (now.cells[i] != m_seen.cells[i])
                    Send(Cell(i % nCols, i / nCols), QAccessible::NameChanged);
        if (now.nFocus >= 0 && now.nFocus != m_seen.nFocus)
            Send(Cell(now.nFocus % nCols, now.nFocus / nCols), QAccessible::Focus);
        m_seen = now;
    }

    // The view has just taken the focus: its cursor cell is told again at
    // the next paint, as the one the keyboard is on.
    void FocusTaken() { m_seen.nFocus = -1; }

    QAccessible::Role role() const override {
        return Data() ? QAccessible::Table : QAccessibleWidget::role();
    }
    QString text(QAccessible::Text t) const override {
        const AccessibleTable* data = Data();
        if (data && t == QAccessible::Name)
            return ToQ(data->AccessibleName());
        if (data && t == QAccessible::Description)
            return ToQ(data->AccessibleDescription());
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return Columns() * Rows(); }
    QAccessibleInterface* child(int index) const override {
        const int nCols = Columns();
        if (index < 0 || index >= childCount())
            return Outside();
        return Cell(index % nCols, index / nCols);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* cell = dynamic_cast<const CellInterface*>(child);
        return cell && cell->table() == this && IsCell(cell->columnIndex(), cell->rowIndex())
                   ? cell->rowIndex() * Columns() + cell->columnIndex()
                   : -1;
    }
    QAccessibleInterface* focusChild() const override {
        if (!HasFocus())
            return nullptr;
        int col = -1;
        int row = -1;
        Data()->CurrentCell(&col, &row);
        return IsCell(col, row) ? Cell(col, row) : nullptr;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int row = 0; row < Rows(); ++row)
            for (int col = 0; col < Columns(); ++col)
                if (QAccessibleInterface* cell = Cell(col, row); cell->rect().contains(x, y))
                    return cell;
        return nullptr;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface && Data())
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override { return Cell(column, row); }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int) const override { return QString(); }
    QString rowDescription(int) const override { return QString(); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return Columns(); }
    int rowCount() const override { return Rows(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    static void Send(QAccessibleInterface* iface, QAccessible::Event type) {
        if (!iface)
            return;
        QAccessibleEvent event(iface, type);
        QAccessible::updateAccessibility(&event);
    }

    Reading Read() const {
        Reading reading;
        const AccessibleTable* data = Data();
        if (!data)
            return reading;
        reading.name = ToQ(data->AccessibleName());
        for (int row = 0; row < Rows(); ++row)
            for (int col = 0; col < Columns(); ++col)
                reading.cells << ToQ(data->CellName(col, row));
        int col = -1;
        int row = -1;
        data->CurrentCell(&col, &row);
        if (HasFocus() && IsCell(col, row))
            reading.nFocus = row * Columns() + col;
        return reading;
    }

    QAccessibleInterface* Outside() const {
        if (!m_outside)
            m_outside = QAccessible::registerAccessibleInterface(
                new CellInterface(const_cast<TableInterface*>(this), -1, -1));
        return QAccessible::accessibleInterface(m_outside);
    }

    const QObject* m_key;                         // the widget, also once it is gone
    mutable std::vector<QAccessible::Id> m_cells; // 0 until a cell is asked for
    mutable QAccessible::Id m_outside = 0;
    Reading m_seen;
};

bool CellInterface::isValid() const {
    return m_table->isValid() && (m_col < 0 || m_table->IsCell(m_col, m_row));
}

int CellInterface::columnExtent() const {
    return m_table->IsCell(m_col, m_row) ? 1 : 0;
}

int CellInterface::rowExtent() const {
    return m_table->IsCell(m_col, m_row) ? 1 : 0;
}

QWindow* CellInterface::window() const {
    return m_table->window();
}

QAccessibleInterface* CellInterface::parent() const {
    return m_table;
}

QAccessibleInterface* CellInterface::table() const {
    return m_table;
}

QString CellInterface::text(QAccessible::Text t) const {
    const AccessibleTable* data = m_table->Data();
    if (!data)
        return QString();
    if (t == QAccessible::Name && m_table->IsCell(m_col, m_row))
        return ToQ(data->CellName(m_col, m_row));
    return QString();
}

QRect CellInterface::rect() const {
    const AccessibleTable* data = m_table->Data();
    QWidget* view = m_table->View();
    if (!data || !view || !m_table->IsCell(m_col, m_row))
        return QRect();
    const CRect r = data->CellRect(m_col, m_row);
    return QRect(view->mapToGlobal(QPoint(r.left, r.top)), QSize(r.Width(), r.Height()));
}

QAccessible::State CellInterface::state() const {
    QAccessible::State state;
    state.focusable = m_table->IsCell(m_col, m_row);
    state.focused = state.focusable && m_table->HasFocus() && m_table->IsCurrent(m_col, m_row);
    return state;
}

// An empty child of a top-level window that a reader hears of each time it
// is shown: it is a notification, whose name is what there is to say.
class Announcer : public QWidget {
    Q_OBJECT
public:
    explicit Announcer(QWidget* window) : QWidget(window) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 0, 0);
    }
    QString m_text;
};

// Its text is no description: the event that would tell a changed
// description is one some readers fail on.
class AnnouncerInterface : public QAccessibleWidget {
public:
    explicit AnnouncerInterface(Announcer* announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification) {}
    QString text(QAccessible::Text t) const override {
        const auto* announcer = static_cast<const Announcer*>(widget());
        return t == QAccessible::Name && announcer ? announcer->m_text : QString();
    }
};

// Tells a view's table that its view took the focus.
class FocusWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn)
            if (TableInterface* table = Tables().value(watched))
                table->FocusTaken();
        return QObject::eventFilter(watched, event);
    }
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
    if (auto* view = qobject_cast<ViewWidget*>(object)) {
        static FocusWatch watch;
        view->installEventFilter(&watch);
        return new TableInterface(view);
    }
    if (auto* announcer = qobject_cast<Announcer*>(object))
        return new AnnouncerInterface(announcer);
    return nullptr;
}

} // namespace

void InstallAccessibleViews() {
    static bool bInstalled = false;
    if (!bInstalled)
        QAccessible::installFactory(&Factory);
    bInstalled = true;
}

void AccessibleViewPainted(QWidget* view) {
    if (TableInterface* table = Tables().value(view))
        table->Painted();
}

// Shown anew for every sentence, as a reader speaks a notification when it
// appears; hidden first, so that a second sentence is a second appearance.
void AnnounceIn(QWidget* widget, const QString& text) {
    if (!widget || !QAccessible::isActive())
        return;
    QWidget* window = widget->window();
    auto* announcer = window->findChild<Announcer*>(QString(), Qt::FindDirectChildrenOnly);
    if (!announcer)
        announcer = new Announcer(window);
    announcer->m_text = text;
    announcer->hide();
    announcer->show();
}

void Announce(const CWnd* pWnd, const CString& text) {
    AnnounceIn(pWnd ? pWnd->GetSafeHwnd() : nullptr, ToQ(text));
}

} // namespace fw

#include "accessible_views.moc"
