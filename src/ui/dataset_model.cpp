/*
 * Adapts one data::Dataset to Qt's table model. Rows are read from the dataset on demand through a
 * per-column field index built by resolveFields, and the dataset's row signals become the matching
 * begin/end notifications. While an insert or removal is being announced, datasetRow maps model
 * rows onto the dataset's already-changed rows, so views keep seeing the old layout until the end
 * call. Edits go through setData, which reads typed numbers, then moves, edits, sets and posts on
 * the dataset, cancelling and reporting through a hook when that throws. FittedWidth sizes a
 * column from its texts, and linkCurrentRow keeps a view's current row and the dataset's current
 * row together, with a shared busy flag that stops each direction from echoing the other.
 */
#include "ui/dataset_model.h"

#include "core/number_format.h"
#include "core/number_input.h"
#include "core/number_text.h"
#include "core/variant_value.h"
#include "data/dataset.h"

#include <QAbstractItemView>
#include <QDate>
#include <QDateTime>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTableView>

#include <algorithm>
#include <exception>

namespace velta::ui {

namespace {

QString messageOf(const std::exception& e) {
    return QString::fromUtf8(e.what());
}

} // namespace

DatasetModel::DatasetModel(data::Dataset& dataset, std::vector<DatasetColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), m_dataset(&dataset), m_columns(std::move(columns)) {
    resolveFields();
    // A closed dataset gives an empty grid until a rowsReset arrives.
    m_rowCount = dataset.isOpen() ? dataset.recordCount() : 0;
    connect(&dataset, &data::Dataset::rowsReset, this, &DatasetModel::onReset);
    connect(&dataset, &data::Dataset::rowInserted, this, &DatasetModel::onInserted);
    connect(&dataset, &data::Dataset::rowRemoved, this, &DatasetModel::onRemoved);
    connect(&dataset, &data::Dataset::rowChanged, this, &DatasetModel::onChanged);
    // If the dataset is destroyed before the model, the model resets to no rows with every column
    // unresolved; data(), flags() and setData() then stop at the null pointer.
    connect(&dataset, &QObject::destroyed, this, [this] {
        beginResetModel();
        m_dataset = nullptr;
        m_rowCount = 0;
        m_fieldIndex.assign(m_columns.size(), -1);
        endResetModel();
    });
}

// Columns and their field indices change together, so views get a full reset.
void DatasetModel::setColumns(std::vector<DatasetColumn> columns) {
    beginResetModel();
    m_columns = std::move(columns);
    resolveFields();
    endResetModel();
}

// Linear scan; when two columns show the same field, the first one wins.
int DatasetModel::columnOf(const QString& field) const {
    for (size_t c = 0; c < m_columns.size(); ++c) {
        if (m_columns[c].field.compare(field, Qt::CaseInsensitive) == 0)
            return int(c);
    }
    return -1;
}

// Keeps one entry per column, in column order, and -1 for every column when there is no dataset.
void DatasetModel::resolveFields() {
    m_fieldIndex.clear();
    for (const DatasetColumn& c : m_columns)
        m_fieldIndex.push_back(m_dataset ? m_dataset->fieldIndex(c.field) : -1);
}

// Example: with an insert pending at row 3, model row 2 maps to 2 and model row 3 to 4, skipping
// the new row. With a removal pending at 3, row 3 maps to -1 (shown empty) and row 4 maps to 3.
int DatasetModel::datasetRow(int row) const {
    switch (m_pending) {
    case Pending::Insert:
        return row < m_pendingRow ? row : row + 1;
    case Pending::Remove:
        if (row == m_pendingRow)
            return -1;
        return row < m_pendingRow ? row : row - 1;
    case Pending::None:
        break;
    }
    return row;
}

void DatasetModel::onReset() {
    // The flag is restored on return and lets linkCurrentRow ignore current-index moves that the
    // views make during the announcement.
    const QScopedValueRollback guard(m_announcing, true);
    beginResetModel();
    // A re-read may change the dataset's fields, so indices are resolved again.
    resolveFields();
    m_rowCount = m_dataset && m_dataset->isOpen() ? m_dataset->recordCount() : 0;
    endResetModel();
}

void DatasetModel::onInserted(int row) {
    const QScopedValueRollback guard(m_announcing, true);
    // The mapping holds only while beginInsertRows runs, when views may still read the old rows.
    // The count is raised before endInsertRows so views read the new layout after it.
    m_pending = Pending::Insert;
    m_pendingRow = row;
    beginInsertRows({}, row, row);
    m_pending = Pending::None;
    ++m_rowCount;
    endInsertRows();
}

void DatasetModel::onRemoved(int row) {
    const QScopedValueRollback guard(m_announcing, true);
    m_pending = Pending::Remove;
    m_pendingRow = row;
    beginRemoveRows({}, row, row);
    m_pending = Pending::None;
    --m_rowCount;
    endRemoveRows();
}

void DatasetModel::onChanged(int row) {
    // Rows outside the model are dropped, as are models with no columns, where the last column
    // index would be -1.
    if (row < 0 || row >= m_rowCount || m_columns.empty())
        return;
    emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
}

int DatasetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rowCount;
}

int DatasetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

// Order of choice: empty for null, then a code's name, then the column's format, then the value's
// own type.
QString DatasetModel::displayText(int c, const QVariant& value) const {
    if (value.isNull() || !value.isValid())
        return {};
    const DatasetColumn& col = m_columns.at(size_t(c));
    const core::NumberFormat& nf = core::NumberFormat::current();
    auto dateText = [&](const QDate& d) { return d.toString(nf.shortDateFormat); };
    auto numberText = [&](const QVariant& v) {
        if (!col.pattern.isEmpty())
            return core::FormatFloat(col.pattern, v.toDouble());
        if (core::IsWholeNumber(v))
            return QString::number(v.toLongLong());
        return core::GeneralText(v.toDouble());
    };
    // Example: with names {"Open","Closed"}, 1 shows "Closed". A code of 5 or -1 falls through and
    // is shown as a number.
    if (!col.names.isEmpty() && core::IsWholeNumber(value)) {
        const qlonglong code = value.toLongLong();
        if (code >= 0 && code < col.names.size())
            return col.names.at(qsizetype(code));
    }
    switch (col.format) {
    case DatasetColumn::Format::Text:
        return value.toString();
    case DatasetColumn::Format::Number:
        if (core::IsNumber(value))
            return numberText(value);
        // A Number column holding a non-number, or a Date column holding a non-date, falls through
        // to the type-based text below.
        break;
    case DatasetColumn::Format::Date:
        if (value.typeId() == QMetaType::QDate)
            return dateText(value.toDate());
        if (value.typeId() == QMetaType::QDateTime)
            return dateText(value.toDateTime().date());
        break;
    case DatasetColumn::Format::DateTime:
    case DatasetColumn::Format::Auto:
        break;
    }
    if (core::IsNumber(value))
        return numberText(value);
    if (value.typeId() == QMetaType::QDate)
        return dateText(value.toDate());
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime dt = value.toDateTime();
        // Only Auto drops a midnight time; a DateTime column always shows the time part.
        if (col.format == DatasetColumn::Format::Auto && dt.time() == QTime(0, 0))
            return dateText(dt.date());
        return dateText(dt.date()) + QLatin1Char(' ') + dt.time().toString(nf.longTimeFormat);
    }
    if (value.typeId() == QMetaType::QTime)
        return value.toTime().toString(nf.longTimeFormat);
    return value.toString();
}

// Role order matters: display, edit and alignment are answered from the value, while every other
// role goes only to the hooks.
QVariant DatasetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rowCount || index.column() >= int(m_columns.size()) ||
        !m_dataset)
        return {};
    const int row = index.row();
    const int c = index.column();
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::TextAlignmentRole) {
        // A valid cell answer wins. Otherwise the row hook's answer is returned as is, even when
        // invalid. Both hooks get the model row, not datasetRow's mapping.
        if (cellStyle) {
            QVariant v = cellStyle(row, c, role);
            if (v.isValid())
                return v;
        }
        if (rowStyle)
            return rowStyle(row, role);
        return {};
    }
    const int dsRow = datasetRow(row);
    const int field = m_fieldIndex[size_t(c)];
    // A row pending removal (dsRow -1) or an unresolved field gives an invalid value, which
    // displays as empty text.
    const QVariant value = dsRow < 0 || field < 0 ? QVariant() : m_dataset->valueAt(dsRow, field);
    switch (role) {
    case Qt::DisplayRole:
        return displayText(c, value);
    case Qt::EditRole:
        // Dates edit in a date editor; numbers and texts as the text the grid shows.
        if (value.typeId() == QMetaType::QDate)
            return value;
        if (value.typeId() == QMetaType::QDateTime &&
            m_columns[size_t(c)].format == DatasetColumn::Format::Date)
            return value.toDateTime().date();
        // A number is edited in plain decimals with every digit it has, so that leaving the cell
        // unchanged writes back the same value (the shown text may be rounded or grouped).
        if (core::IsNumber(value) && m_columns[size_t(c)].format != DatasetColumn::Format::Text)
            return core::NumberInputText(value,
                                         m_columns[size_t(c)].number.value_or(core::NumberColumn::of(value)));
        return displayText(c, value);
    case Qt::TextAlignmentRole: {
        // An explicit alignment without a vertical part gets vertical centring added.
        Qt::Alignment a = m_columns[size_t(c)].alignment;
        if (!a) {
            // A code shown by its name reads as text.
            const bool numeric =
                m_columns[size_t(c)].names.isEmpty() &&
                (m_columns[size_t(c)].format == DatasetColumn::Format::Number || core::IsNumber(value));
            a = (numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        } else if (!(a & Qt::AlignVertical_Mask)) {
            a |= Qt::AlignVCenter;
        }
        return QVariant::fromValue(a);
    }
    default:
        return {};
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and sections outside the columns are left to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= int(m_columns.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    const DatasetColumn& col = m_columns[size_t(section)];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return col.title.isEmpty() ? col.field : col.title;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(col.titleAlignment | Qt::AlignVCenter);
    default:
        return {};
    }
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    // Editing needs all of these: an editable model, a live dataset with a table name, a column in
    // range that is not read-only, and a resolved field.
    if (m_editable && m_dataset && !m_dataset->table().isEmpty() && index.column() < int(m_columns.size()) &&
        !m_columns[size_t(index.column())].readOnly && m_fieldIndex[size_t(index.column())] >= 0)
        f |= Qt::ItemIsEditable;
    return f;
}

bool DatasetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !m_dataset || !(flags(index) & Qt::ItemIsEditable) ||
        index.row() >= m_rowCount)
        return false;
    data::Dataset& ds = *m_dataset;
    const DatasetColumn& col = m_columns[size_t(index.column())];
    const int field = m_fieldIndex[size_t(index.column())];
    // The old value decides how typed text is read and whether anything changed.
    const QVariant old = ds.valueAt(index.row(), field);

    // The grid hands numbers back as text: the program's one reader takes them, strictly.
    QVariant stored = value;
    if (value.typeId() == QMetaType::QString &&
        (col.format == DatasetColumn::Format::Number || core::IsNumber(old))) {
        const core::NumberReading reading =
            core::ReadNumber(value.toString(), col.number.value_or(core::NumberColumn::of(old)));
        // A refused reading is reported, and the dataset is never touched.
        if (!reading.ok) {
            if (writeFailed)
                writeFailed(reading.message);
            return false;
        }
        stored = reading.value;
    }
    // An unchanged value with the same nullness writes nothing and reports success without calling
    // posted.
    if (stored == old && stored.isNull() == old.isNull())
        return true;

    try {
        // The dataset is moved to the cell's row first, so the edit, value and post land on that
        // row.
        if (ds.currentIndex() != index.row())
            ds.moveTo(index.row());
        ds.edit();
        ds.setValue(ds.fieldNames().at(field), stored);
        ds.post();
    } catch (const std::exception& e) {
        // A failing cancel is swallowed, so the message reported is the original one.
        try {
            ds.cancel();
        } catch (...) {
        }
        if (writeFailed)
            writeFailed(messageOf(e));
        return false;
    }
    if (posted)
        posted(index.row());
    return true;
}

// Never narrows: the result is at least `width`. Example: with width 60, text needing 90 and a
// margin of 10, the result is 100. Text needing 200 is capped at 140, and a width of 200 stays
// 200.
int FittedWidth(const QTableView& grid, const DatasetColumn& column, int width) {
    // A title may widen its column this far; a longer one is shortened.
    constexpr int kWidestForTitle = 140;
    const QHeaderView& header = *grid.horizontalHeader();
    // The header draws its text between two margins; two pixels more for the grid's line.
    const int margin = 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header) + 2;
    int needed = header.fontMetrics().horizontalAdvance(column.title.isEmpty() ? column.field : column.title);
    QStringList values = column.names;
    if (!column.sample.isEmpty())
        values << column.sample;
    for (const QString& v : values)
        needed = std::max(needed, grid.fontMetrics().horizontalAdvance(v));
    return std::max(width, std::min(needed + margin, kWidestForTitle));
}

void linkCurrentRow(QAbstractItemView& view, DatasetModel& model,
                    std::function<void(const QString&)> failed) {
    QItemSelectionModel* selection = view.selectionModel();
    // Without a selection model there is nothing to link, and no connection is made.
    if (!selection)
        return;
    // One flag is shared by all three handlers, so a selection made here is not taken as a user's
    // click, and a move made here is not echoed back to the view.
    auto busy = std::make_shared<bool>(false);
    QPointer<QAbstractItemView> viewPtr(&view);
    QPointer<DatasetModel> modelPtr(&model);

    auto showCurrent = [viewPtr, modelPtr, busy](int row) {
        // The QPointers make every handler a no-op once the view or model is gone.
        if (!viewPtr || !modelPtr || *busy)
            return;
        *busy = true;
        QItemSelectionModel* sel = viewPtr->selectionModel();
        // A dataset row outside the model, such as -1, clears the view's current index.
        if (row < 0 || row >= modelPtr->rowCount()) {
            sel->clearCurrentIndex();
        } else {
            // Keeps the column the user was in, or column 0 when there is none.
            const int column = std::max(0, viewPtr->currentIndex().column());
            const QModelIndex idx = modelPtr->index(row, column);
            const auto flags = viewPtr->selectionBehavior() == QAbstractItemView::SelectRows
                                   ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                   : QItemSelectionModel::ClearAndSelect;
            sel->setCurrentIndex(idx, flags);
            viewPtr->scrollTo(idx);
        }
        *busy = false;
    };

    // The view is the context of each connection, so the links disconnect when the view is
    // destroyed.
    QObject::connect(&model.dataset(), &data::Dataset::currentRowChanged, &view, showCurrent);
    // A reset of the model forgets the view's current index; put it back on the dataset's row.
    QObject::connect(&model, &QAbstractItemModel::modelReset, &view, [modelPtr, showCurrent] {
        if (modelPtr)
            showCurrent(modelPtr->dataset().currentIndex());
    });
    QObject::connect(selection, &QItemSelectionModel::currentRowChanged, &view,
                     [modelPtr, busy, showCurrent, failed](const QModelIndex& current, const QModelIndex&) {
                         // Moves made while busy, while the model announces a row change, or to an
                         // invalid index are not the user's, and are ignored.
                         if (!modelPtr || *busy || modelPtr->isAnnouncing() || !current.isValid())
                             return;
                         data::Dataset& ds = modelPtr->dataset();
                         if (!ds.isOpen() || ds.currentIndex() == current.row())
                             return;
                         *busy = true;
                         QString message;
                         try {
                             // The busy flag stays set across moveTo, so the dataset's
                             // currentRowChanged during the move does not reselect in the view.
                             ds.moveTo(current.row());
                         } catch (const std::exception& e) {
                             message = messageOf(e);
                         }
                         *busy = false;
                         // After a refused move the dataset stays where it was, so the view is put
                         // back on that row before the message is reported.
                         if (!message.isEmpty()) {
                             showCurrent(ds.currentIndex());
                             if (failed)
                                 failed(message);
                         }
                     });
    // Initial sync, so the view starts on the dataset's current row.
    if (model.dataset().isOpen())
        showCurrent(model.dataset().currentIndex());
}

} // namespace velta::ui
