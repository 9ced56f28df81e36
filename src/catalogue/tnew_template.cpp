/*
 * Builds the two template editors: TNewTemplate edits a template's name and comment, and
 * TNewTemplateLst edits a section's number, name, comment and the catalogue row it points to. Each
 * editor fills its fields from the current row of its dataset in load(). In store() it hands what
 * the fields hold to SaveTemplate or SaveTemplateSection and returns that call's result to the
 * base class. In the section editor the "Збірник" box drives the "Параметр" box: load() fills the
 * collections with signals blocked and then fills the rows once for the stored row, and any later
 * change of collection refills the rows with none chosen.
 */
#include "catalogue/tnew_template.h"

#include "catalogue/tnew_service.h"
#include "data/dataset.h"
#include "data/tdm4.h"
#include "ui/prompter.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace velta::catalogue {

namespace {

const QString kName = QStringLiteral("Name");
const QString kNote = QStringLiteral("Note");

// Makes a line edit named after its dataset field and capped at maxLength characters; the parent
// widget owns it.
QLineEdit* textField(QWidget* parent, const char* name, int maxLength) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(maxLength);
    return e;
}

// The key an item of a choice box carries; null when nothing is chosen.
QVariant chosenKey(const QComboBox* box) {
    return box->currentIndex() < 0 ? QVariant() : box->currentData();
}

} // namespace

// --- template ---

TNewTemplate::TNewTemplate(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent)
    : CatalogueEditor(dm, prompter, dm.TbListService(), parent) {
    setObjectName(QStringLiteral("TNewTemplate"));
    auto* fields = new QFormLayout;
    m_name = textField(this, "Name", 250);
    m_note = textField(this, "Note", 250);
    fields->addRow(QStringLiteral("Найменування"), m_name);
    fields->addRow(QStringLiteral("Коментарі"), m_note);
    form()->addLayout(fields);
    form()->addStretch(1);
    form()->addLayout(stampsRow(m_created, m_edited));
    resize(560, 180);
}

void TNewTemplate::load() {
    // A null field value becomes an empty string here, so a new row opens with blank fields.
    m_name->setText(m_dataset.value(kName).toString());
    m_note->setText(m_dataset.value(kNote).toString());
    loadStamps(m_created, m_edited);
}

std::optional<QString> TNewTemplate::store() {
    return SaveTemplate(m_dm, {m_name->text(), m_note->text()});
}

QString TNewTemplate::caption(bool isNew) const {
    return TemplateEditorCaption(isNew);
}

QWidget* TNewTemplate::firstField() const {
    return m_name;
}

// --- template section ---

TNewTemplateLst::TNewTemplateLst(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent)
    : CatalogueEditor(dm, prompter, dm.TbListServiceLnk(), parent) {
    setObjectName(QStringLiteral("TNewTemplateLst"));
    auto* fields = new QFormLayout;
    // The section number is typed as text and passed unparsed to SaveTemplateSection.
    m_number = textField(this, "Number", 12);
    m_number->setMaximumWidth(90);
    m_name = textField(this, "Name", 250);
    m_note = textField(this, "Note", 250);
    m_collection = new QComboBox(this);
    m_collection->setObjectName(QStringLiteral("ID_Service"));
    m_row = new QComboBox(this);
    m_row->setObjectName(QStringLiteral("ID_ServiceList"));
    m_row->setMaxVisibleItems(20);
    for (QComboBox* box : {m_collection, m_row})
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    fields->addRow(QStringLiteral("Номер"), m_number);
    fields->addRow(QStringLiteral("Найменування"), m_name);
    fields->addRow(QStringLiteral("Коментарі"), m_note);
    fields->addRow(QStringLiteral("Збірник"), m_collection);
    fields->addRow(QStringLiteral("Параметр"), m_row);
    form()->addLayout(fields);
    form()->addStretch(1);
    m_status = new QLabel(TemplateSectionEditorHint(), this);
    m_status->setObjectName(QStringLiteral("Status"));
    m_status->setFrameShape(QFrame::StyledPanel);
    form()->addWidget(m_status);
    // Another collection offers its own rows at once.
    connect(m_collection, &QComboBox::currentIndexChanged, this, [this] { fillRows({}); });
    resize(620, 240);
}

void TNewTemplateLst::load() {
    const QVariant number = m_dataset.value(QStringLiteral("Number"));
    // The number is shown as whole-number text, and a null number stays blank instead of showing
    // "0".
    m_number->setText(number.isNull() ? QString() : QString::number(number.toLongLong()));
    m_name->setText(m_dataset.value(kName).toString());
    m_note->setText(m_dataset.value(kNote).toString());

    const QVariant collection = m_dataset.value(QStringLiteral("ID_Service"));
    {
        // Without the blocker, clear(), each addItem() and setCurrentIndex() would fire
        // currentIndexChanged and refill the rows with nothing chosen; the rows are filled once
        // below with the stored row instead.
        const QSignalBlocker quiet(m_collection);
        m_collection->clear();
        for (const CatalogueChoice& c : CollectionChoices(m_dm))
            m_collection->addItem(c.name, c.key);
        // findData gives -1 when the stored key is not among the choices, so the box then shows
        // nothing chosen; for example, a stored key 7 with no item carrying 7 leaves the box
        // empty.
        m_collection->setCurrentIndex(collection.isNull() ? -1 : m_collection->findData(collection.toInt()));
    }
    fillRows(m_dataset.value(QStringLiteral("ID_ServiceList")));
}

void TNewTemplateLst::fillRows(const QVariant& row) {
    // Cleared first, so the rows of the previous collection never stay behind, even when reading
    // the new ones fails.
    m_row->clear();
    // A failure to read the rows is reported through the prompter and stops here, instead of
    // leaving load() or the signal handler; the box then holds whatever rows were added before the
    // failure.
    try {
        for (const CatalogueRowChoice& r : CatalogueRowChoices(m_dm, chosenKey(m_collection)))
            m_row->addItem(r.name, r.key);
    } catch (const std::exception& e) {
        m_prompter.error(QString::fromUtf8(e.what()));
    }
    // The connected signal passes an empty key, so after a change of collection no row is chosen;
    // a key that is not among the new rows also gives -1.
    m_row->setCurrentIndex(row.isNull() ? -1 : m_row->findData(row.toInt()));
}

std::optional<QString> TNewTemplateLst::store() {
    TemplateSectionInput in;
    in.number = m_number->text();
    in.name = m_name->text();
    in.note = m_note->text();
    // Both keys are null when their box has no choice, and the save gets them as they are.
    in.collection = chosenKey(m_collection);
    in.row = chosenKey(m_row);
    return SaveTemplateSection(m_dm, in);
}

QString TNewTemplateLst::caption(bool isNew) const {
    return TemplateSectionEditorCaption(isNew);
}

QWidget* TNewTemplateLst::firstField() const {
    return m_number;
}

} // namespace velta::catalogue
