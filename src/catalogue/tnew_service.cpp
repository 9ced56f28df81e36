/*
 * Provides the editors of the three catalogue levels over TbService, TbServiceLst and
 * TbServiceLnk. Each constructor lays out its fields in form(). load copies the dataset's current
 * row into the fields. store gathers the text into an input struct and returns what
 * SaveCollection, SaveSection or SaveSubsection returns. TNewServiceLnk is built through the
 * protected TNewServiceLst constructor with its own dataset. It reuses that class's load and
 * fillSection, and puts its extra fields into the m_extra placeholder that the section layout
 * reserves between the fields and the comments.
 */
#include "catalogue/tnew_service.h"

#include "core/number_format.h"
#include "core/number_text.h"
#include "data/dataset.h"
#include "data/tdm4.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace velta::catalogue {

namespace {

// A null share shows as an empty field; any other value is formatted with the pattern "0.###".
QString shareText(const QVariant& v) {
    return v.isNull() ? QString() : core::FormatFloat(QStringLiteral("0.###"), v.toDouble());
}

} // namespace

// --- collection ---

TNewService::TNewService(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent)
    : CatalogueEditor(dm, prompter, dm.TbService(), parent) {
    setObjectName(QStringLiteral("TNewService"));
    auto* fields = new QFormLayout;
    m_date = new QLineEdit(this);
    m_date->setObjectName(QStringLiteral("Date"));
    m_date->setPlaceholderText(QStringLiteral("дд.мм.рррр"));
    m_date->setMaximumWidth(120);
    m_name = new QPlainTextEdit(this);
    m_name->setObjectName(QStringLiteral("Name"));
    // With this set, Tab moves to the next field instead of being typed into the name.
    m_name->setTabChangesFocus(true);
    fields->addRow(QStringLiteral("Дата збірника"), m_date);
    fields->addRow(QStringLiteral("Найменування"), m_name);
    form()->addLayout(fields, 1);
    form()->addLayout(stampsRow(m_created, m_edited));
    resize(560, 260);
}

void TNewService::load() {
    const QVariant date = m_dataset.value(QStringLiteral("Date"));
    // A null date shows as empty; any other value is shown in the current short date format, the
    // same format store parses back.
    m_date->setText(date.isNull() ? QString()
                                  : date.toDate().toString(core::NumberFormat::current().shortDateFormat));
    m_name->setPlainText(m_dataset.value(QStringLiteral("Name")).toString());
    loadStamps(m_created, m_edited);
}

std::optional<QString> TNewService::store() {
    CollectionInput in;
    // Text that is empty or does not parse in the short date format leaves in.date untouched, so
    // CollectionInput's default reaches SaveCollection.
    const QString text = m_date->text().trimmed();
    if (!text.isEmpty()) {
        const QDate d = QDate::fromString(text, core::NumberFormat::current().shortDateFormat);
        if (d.isValid())
            in.date = d;
    }
    in.name = m_name->toPlainText();
    return SaveCollection(m_dm, in);
}

QString TNewService::caption(bool isNew) const {
    return EditorCaption(Level::Collection, isNew);
}

QWidget* TNewService::firstField() const {
    return m_date;
}

// --- section ---

TNewServiceLst::TNewServiceLst(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent)
    : TNewServiceLst(dm, prompter, dm.TbServiceLst(), parent) {
    setObjectName(QStringLiteral("TNewServiceLst"));
}

// Builds the fields shared by sections and subsections; a section leaves m_extra empty.
TNewServiceLst::TNewServiceLst(data::TDM4& dm, ui::Prompter& prompter, data::Dataset& dataset,
                               QWidget* parent)
    : CatalogueEditor(dm, prompter, dataset, parent) {
    auto* fields = new QFormLayout;
    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("Number"));
    m_number->setMaximumWidth(90);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("Name"));
    m_name->setMaxLength(250);
    m_small = new QLineEdit(this);
    m_small->setObjectName(QStringLiteral("Small"));
    m_small->setMaxLength(10);
    m_small->setMaximumWidth(120);
    m_comment = new QPlainTextEdit(this);
    m_comment->setObjectName(QStringLiteral("Note"));
    fields->addRow(QStringLiteral("Номер"), m_number);
    fields->addRow(QStringLiteral("Найменування"), m_name);
    fields->addRow(QStringLiteral("Пункт"), m_small);
    form()->addLayout(fields);
    // An empty widget placed between the fields and the comments, so TNewServiceLnk can fill it
    // without rebuilding the form.
    m_extra = new QWidget(this);
    form()->addWidget(m_extra);
    form()->addWidget(new QLabel(QStringLiteral("Коментарі"), this));
    form()->addWidget(m_comment, 1);
    form()->addLayout(stampsRow(m_created, m_edited));
    resize(640, 420);
}

void TNewServiceLst::load() {
    m_number->setText(integerText(m_dataset.value(QStringLiteral("Number"))));
    m_name->setText(m_dataset.value(QStringLiteral("Name")).toString());
    m_small->setText(m_dataset.value(QStringLiteral("Small")).toString());
    m_comment->setPlainText(NoteToText(m_dataset.value(QStringLiteral("Note"))));
    loadStamps(m_created, m_edited);
}

// Shared by both store() methods; TNewServiceLnk passes its SubsectionInput here so the common
// fields are filled the same way.
void TNewServiceLst::fillSection(SectionInput& in) const {
    in.number = m_number->text();
    in.name = m_name->text();
    in.small = m_small->text();
    in.comment = m_comment->toPlainText();
}

std::optional<QString> TNewServiceLst::store() {
    SectionInput in;
    fillSection(in);
    return SaveSection(m_dm, in);
}

QString TNewServiceLst::caption(bool isNew) const {
    return EditorCaption(Level::Section, isNew);
}

QWidget* TNewServiceLst::firstField() const {
    return m_number;
}

// --- subsection ---

TNewServiceLnk::TNewServiceLnk(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent)
    : TNewServiceLst(dm, prompter, dm.TbServiceLnk(), parent) {
    setObjectName(QStringLiteral("TNewServiceLnk"));
    auto* layout = new QVBoxLayout(m_extra);
    // Zero margins keep the added fields aligned with the form above them.
    layout->setContentsMargins(0, 0, 0, 0);

    auto* tableRow = new QFormLayout;
    m_table = new QLineEdit(m_extra);
    m_table->setObjectName(QStringLiteral("Table"));
    m_table->setMaxLength(50);
    tableRow->addRow(QStringLiteral("Таблиця"), m_table);
    layout->addLayout(tableRow);

    auto* kinds = new QGroupBox(m_extra);
    auto* kindsLayout = new QHBoxLayout(kinds);
    // The group makes the three kind buttons exclusive, and button k stands for amount kind k, 0
    // to 2.
    auto* group = new QButtonGroup(this);
    for (int k = 0; k < 3; ++k) {
        m_kind[size_t(k)] = new QRadioButton(AmountKindCaption(k), kinds);
        group->addButton(m_kind[size_t(k)], k);
        kindsLayout->addWidget(m_kind[size_t(k)]);
    }
    layout->addWidget(kinds);

    auto* shares = new QGroupBox(QStringLiteral("Відсоток робіт"), m_extra);
    auto* grid = new QGridLayout(shares);
    grid->addWidget(new QLabel(QStringLiteral("польові"), shares), 0, 1, Qt::AlignCenter);
    grid->addWidget(new QLabel(QStringLiteral("камеральні"), shares), 0, 2, Qt::AlignCenter);
    grid->addWidget(new QLabel(QStringLiteral("A"), shares), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("B"), shares), 2, 0);
    // The order here fixes the m_shares index. Row 1 + i / 2 and column 1 + i % 2 place them as
    // follows: i = 0 at row 1, column 1 (A, field); i = 1 at row 1, column 2 (A, office); i = 2 at
    // row 2, column 1 (B, field); i = 3 at row 2, column 2 (B, office).
    const char* names[] = {"Per_Field", "Per_Cameral", "Per_Field2", "Per_Cameral2"};
    for (int i = 0; i < 4; ++i) {
        m_shares[size_t(i)] = new QLineEdit(shares);
        m_shares[size_t(i)]->setObjectName(QLatin1String(names[i]));
        grid->addWidget(m_shares[size_t(i)], 1 + i / 2, 1 + i % 2);
    }
    layout->addWidget(shares);

    auto* keys = new QHBoxLayout;
    // Each call adds a caption and a narrow key field to the keys row and returns the field; it
    // captures the local row by reference, so it is only used inside this constructor.
    auto keyField = [&](const QString& caption, const char* name) {
        auto* e = new QLineEdit(m_extra);
        e->setObjectName(QLatin1String(name));
        e->setMaximumWidth(90);
        keys->addWidget(new QLabel(caption, m_extra));
        keys->addWidget(e);
        return e;
    };
    m_idService = keyField(QStringLiteral("Код збірника"), "ID_Service");
    m_idServiceList = keyField(QStringLiteral("Код запису"), "ID_ServiceList");
    m_idServiceLnk = keyField(QStringLiteral("Код пункту"), "ID_ServiceLnk");
    keys->addStretch(1);
    layout->addLayout(keys);
    resize(680, 600);
}

void TNewServiceLnk::load() {
    // The section fields come first, from the same dataset; only the subsection's own fields are
    // read here.
    TNewServiceLst::load();
    m_table->setText(m_dataset.value(QStringLiteral("Table")).toString());
    const int kind = m_dataset.value(QStringLiteral("ID_ServiceType")).toInt();
    // A null ID_ServiceType reads as 0, and a value outside 0 to 2 (for example 5) checks the
    // first button.
    m_kind[size_t(kind >= 0 && kind <= 2 ? kind : 0)]->setChecked(true);
    // The same order as in the constructor, so names[i] is loaded into m_shares[i].
    const char* names[] = {"Per_Field", "Per_Cameral", "Per_Field2", "Per_Cameral2"};
    for (int i = 0; i < 4; ++i)
        m_shares[size_t(i)]->setText(shareText(m_dataset.value(QLatin1String(names[i]))));
    m_idService->setText(integerText(m_dataset.value(QStringLiteral("ID_Service"))));
    m_idServiceList->setText(integerText(m_dataset.value(QStringLiteral("ID_ServiceList"))));
    m_idServiceLnk->setText(integerText(m_dataset.value(QStringLiteral("ID_ServiceLnk"))));
}

std::optional<QString> TNewServiceLnk::store() {
    SubsectionInput in;
    fillSection(in);
    in.table = m_table->text();
    // Stays 0 when no button is checked; the group lets at most one be checked.
    in.kind = 0;
    for (int k = 0; k < 3; ++k) {
        if (m_kind[size_t(k)]->isChecked())
            in.kind = k;
    }
    in.perField = m_shares[0]->text();
    in.perCameral = m_shares[1]->text();
    in.perField2 = m_shares[2]->text();
    in.perCameral2 = m_shares[3]->text();
    in.idService = m_idService->text();
    in.idServiceList = m_idServiceList->text();
    in.idServiceLnk = m_idServiceLnk->text();
    return SaveSubsection(m_dm, in);
}

QString TNewServiceLnk::caption(bool isNew) const {
    return EditorCaption(Level::Subsection, isNew);
}

} // namespace velta::catalogue
