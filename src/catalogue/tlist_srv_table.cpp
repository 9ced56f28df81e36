/*
 * TListSrvTable edits TbSrvTable price rows in place through PriceModel. The model parses typed
 * text into numbers, writes it into the row in edit state, and calls back to set m_typing. When
 * the dataset's current row changes while m_typing is set and the dataset is back in Browse, the
 * list commits the service. Explicit commands first call settleRow, which clears the flag and
 * posts the pending row with PostPriceRow. On close, done writes any open cell editor into the
 * row, then closes the row.
 */
#include "catalogue/tlist_srv_table.h"

#include "catalogue/price_table_rules.h"
#include "core/number_format.h"
#include "data/dataset.h"
#include "data/tdm4.h"
#include "ui/dataset_model.h"
#include "ui/prompter.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QTableView>

#include <cmath>

namespace velta::catalogue {

namespace {

using Column = ui::DatasetColumn;
using Format = ui::DatasetColumn::Format;

// The integer columns carry no pattern. The bounds and day counts show up to three decimals, and A
// and B show two.
std::vector<Column> priceColumns() {
    auto integer = [](const char* field, const QString& title, int width) {
        return Column{.field = field, .title = title, .width = width, .format = Format::Number};
    };
    auto number = [](const char* field, const QString& title, const char* pattern, int width) {
        return Column{.field = field,
                      .title = title,
                      .width = width,
                      .format = Format::Number,
                      .pattern = QLatin1String(pattern)};
    };
    return {
        integer("Number", QStringLiteral("Номер"), 50),
        integer("ID_Unit", QStringLiteral("Вимірник"), 62),
        integer("ID_Category", QStringLiteral("Категорія"), 66),
        number("Parameter1", QStringLiteral("Параметр 1(від)"), "0.###", 104),
        number("Parameter2", QStringLiteral("Параметр 1(до)"), "0.###", 104),
        number("Parameter3", QStringLiteral("Параметр 2 (від)"), "0.###", 108),
        number("Parameter4", QStringLiteral("Параметр 2 (до)"), "0.###", 108),
        number("Parameter5", QStringLiteral("Параметр 3 (від)"), "0.###", 108),
        number("Parameter6", QStringLiteral("Параметр 3 (до)"), "0.###", 108),
        number("A", QStringLiteral("A"), "0.00", 70),
        number("DaysA", QStringLiteral("Чол./діб"), "0.###", 62),
        number("B", QStringLiteral("B"), "0.00", 70),
        number("DaysB", QStringLiteral("Чол./діб"), "0.###", 62),
    };
}

// The grid model of the price table: a typed cell goes into the row being edited, which stays
// pending until the cursor leaves it (the dataset posts it then), "Сохранить" or closing.
class PriceModel : public ui::DatasetModel {
public:
    // failed receives messages that the list shows as errors; typed is called after each value
    // written into the row.
    PriceModel(data::Dataset& dataset, std::function<void(const QString&)> failed,
               std::function<void()> typed, QObject* parent)
        : ui::DatasetModel(dataset, priceColumns(), parent), m_failed(std::move(failed)),
          m_typed(std::move(typed)) {
        setEditable(true);
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        // Refuses other roles, cells without the editable flag and rows beyond the row count.
        if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable) || index.row() >= rowCount())
            return false;
        data::Dataset& ds = dataset();
        const QString text = value.toString().trimmed();
        // Empty text leaves stored null, so clearing a cell writes a null value.
        QVariant stored;
        if (!text.isEmpty()) {
            // Spaces and no-break spaces are dropped, and the locale's decimal separator becomes
            // '.'. For example, with a comma separator "1 234,5" becomes "1234.5" and parses as
            // 1234.5.
            QString plain = text;
            plain.remove(QLatin1Char(' ')).remove(QChar(0x00A0));
            plain.replace(core::NumberFormat::current().decimalSeparator, QLatin1Char('.'));
            bool ok = false;
            const double d = plain.toDouble(&ok);
            // Text that is not a number, or parses to infinity or NaN, is refused with at most 40
            // of its characters in the message.
            if (!ok || !std::isfinite(d)) {
                m_failed(QStringLiteral("\"%1\" не є числом").arg(text.left(40)));
                return false;
            }
            if (IsIntegerColumn(index.column())) {
                // Integer columns refuse fractions and magnitudes above 2147483647: "3.5" is
                // refused, while "12" is stored as qint64 12.
                if (d != std::floor(d) || std::fabs(d) > 2147483647.0) {
                    m_failed(QStringLiteral("\"%1\" не є цілим числом").arg(text.left(40)));
                    return false;
                }
                stored = qint64(d);
            } else {
                stored = d;
            }
        }
        try {
            // The dataset moves to the edited row before edit(), so the value lands in that row.
            // An exception from the dataset is reported and the cell keeps its old value.
            if (ds.currentIndex() != index.row())
                ds.moveTo(index.row());
            ds.edit();
            ds.setValue(column(index.column()).field, stored);
            m_typed();
        } catch (const std::exception& e) {
            m_failed(QString::fromUtf8(e.what()));
            return false;
        }
        return true;
    }

private:
    std::function<void(const QString&)> m_failed;
    std::function<void()> m_typed;
};

} // namespace

TListSrvTable::TListSrvTable(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent)
    : CatalogueList(dm, prompter, dm.TbSrvTable(), {}, parent) {
    setObjectName(QStringLiteral("TListSrvTable"));
    setWindowTitle(QStringLiteral("Таблиця значень розділу"));

    // The columns of the price rows, edited in place.
    replaceModel(new PriceModel(
        dm.TbSrvTable(), [this](const QString& m) { m_prompter.error(m); }, [this] { m_typing = true; },
        this));
    grid()->horizontalHeader()->setStretchLastSection(false);
    grid()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid()->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Editing starts on any key, on the platform edit key or on a double click.
    grid()->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::DoubleClicked);

    // Enter belongs to the cell being typed here.
    command(QStringLiteral("Обрати"))->setShortcuts({});
    addCommand(QStringLiteral("Сохранить"), {}, [this] { saveRow(); });
    newToolbarRow();
    addCommand(QStringLiteral("Поміняти місцями показники А та В"), {}, [this] { swapAB(); });
    addCommand(QStringLiteral("Сдвинуть параметры влево"), {}, [this] { rotateLeft(); });
    addCommand(QStringLiteral("Сдвинуть параметры вправо"), {}, [this] { rotateRight(); });
    addCommand(QStringLiteral("Очистить нулеве значеня полей"), {}, [this] { clearUnused(); });
    addSeparator();
    addCommand(
        QStringLiteral("Копиювати"), {}, [this] { copyRows(); }, false);
    addCommand(
        QStringLiteral("Вставити"), {}, [this] { pasteRows(); }, false);

    // A typed row the cursor left was posted by the dataset: that completes a command. Only such
    // a row: the bulk commands move the cursor too, inside their savepoint, which a commit would end.
    connect(&dm.TbSrvTable(), &data::Dataset::currentRowChanged, this, [this] {
        if (m_typing && m_dm.TbSrvTable().state() == data::Dataset::State::Browse) {
            m_typing = false;
            guarded([this] { m_dm.commitService(); });
        }
    });
    resize(1260, 480);
}

QString TListSrvTable::deleteQuestion() const {
    return PriceDeleteQuestion(dataset().value(QStringLiteral("Number")));
}

void TListSrvTable::editCurrentCell() {
    // With no current dataset row nothing happens. Otherwise the grid's current column is kept,
    // with column 0 when none is set.
    const int row = dataset().currentIndex();
    if (row < 0)
        return;
    const int column = std::max(0, grid()->currentIndex().column());
    const QModelIndex index = grid()->model()->index(row, column);
    grid()->setCurrentIndex(index);
    grid()->setFocus();
    grid()->edit(index);
}

void TListSrvTable::settleRow() {
    // Clearing the flag first means the row change that posting may cause does not trigger a
    // second commit.
    m_typing = false;
    PostPriceRow(m_dm);
}

void TListSrvTable::createRow() {
    guarded([this] {
        data::Dataset& t = dataset();
        // A new price row needs an open table and a non-empty TbServiceLnk.
        if (!t.isOpen() || m_dm.TbServiceLnk().isEmpty())
            return;
        settleRow(); // the row typed before is posted, as the append would
        t.append();
        // The new row counts as typed, so leaving it later posts and commits it.
        m_typing = true;
        const QModelIndex first = grid()->model()->index(t.currentIndex(), 0);
        grid()->setCurrentIndex(first);
        grid()->setFocus();
    });
}

void TListSrvTable::changeRow() {
    guarded([this] {
        if (!dataset().isOpen() || dataset().isEmpty())
            return;
        // The current row enters edit state before the cell editor opens, and is flagged as typed.
        dataset().edit();
        m_typing = true;
        editCurrentCell();
    });
}

void TListSrvTable::saveRow() {
    guarded([this] { settleRow(); });
}

void TListSrvTable::deleteCurrent() {
    // The pending row is posted before the base class asks about and deletes the current row.
    settleRow();
    CatalogueList::deleteCurrent();
}

void TListSrvTable::bulk(const QString& question, const std::function<void()>& command) {
    guarded([&] {
        // Nothing happens on a closed or empty table. Otherwise the question comes first, and only
        // a confirmation settles the row and runs the command.
        if (!dataset().isOpen() || dataset().isEmpty())
            return;
        if (m_prompter.confirm(question)) {
            settleRow();
            command();
        }
    });
}

void TListSrvTable::swapAB() {
    bulk(SwapQuestion(), [this] { SwapPriceAB(m_dm); });
}

void TListSrvTable::rotateLeft() {
    bulk(RotateLeftQuestion(), [this] { RotatePriceBounds(m_dm, true); });
}

void TListSrvTable::rotateRight() {
    bulk(RotateRightQuestion(), [this] { RotatePriceBounds(m_dm, false); });
}

void TListSrvTable::clearUnused() {
    bulk(ClearUnusedQuestion(), [this] { ClearUnusedPriceColumns(m_dm); });
}

void TListSrvTable::copyRows() {
    QList<int> rows;
    // Only fully selected rows are read; ReadPriceRows collects them and PriceRowsText turns them
    // into clipboard text.
    for (const QModelIndex& index : grid()->selectionModel()->selectedRows())
        rows << index.row();
    QApplication::clipboard()->setText(PriceRowsText(ReadPriceRows(dataset(), rows)));
}

void TListSrvTable::pasteRows() {
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    // With no text on the clipboard, the pending row is left as it is.
    if (!mime || !mime->hasText())
        return;
    guarded([&] {
        settleRow();
        PastePriceRows(m_dm, mime->text());
    });
}

void TListSrvTable::commitOpenCell() {
    // The text in a cell's editor belongs to the row being typed: the view's own commit and close
    // (protected slots, reached through the meta-object) write it into the row.
    for (QWidget* editor : grid()->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Only visible line edits that are direct children of the viewport are taken for open cell
        // editors.
        if (!editor->isVisible() || !editor->inherits("QLineEdit"))
            continue;
        QMetaObject::invokeMethod(grid(), "commitData", Qt::DirectConnection, Q_ARG(QWidget*, editor));
        QMetaObject::invokeMethod(grid(), "closeEditor", Qt::DirectConnection, Q_ARG(QWidget*, editor),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    }
}

void TListSrvTable::done(int r) {
    // The open cell is written first so its text is in the row before ClosePriceRow handles the
    // row. The flag is cleared before the base close, so a later row change does not commit.
    commitOpenCell();
    guarded([this] { ClosePriceRow(m_dm); });
    m_typing = false;
    CatalogueList::done(r);
}

} // namespace velta::catalogue
