#pragma once
// What the commands of the collection, section and subsection windows do, without a window: the
// texts they show, the validation and saving of the three editors, deleting, the catalogue's
// "Зберегти", walking the tree of subsections, and the comment of a section as text (through the
// note cipher) and as a preview (plain text or a page).
//
// The editors work on the current row of a dataset the list has put into insert or edit state
// (TbService, TbServiceLst, TbServiceLnk). A save function takes what the editor's fields hold,
// checks it and, when it is acceptable, writes it into that row, posts and commits; otherwise it
// returns the message to show and leaves the row in its state, so the editor stays open.

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace velta::data {
class Dataset;
class TDM4;
} // namespace velta::data

namespace velta::catalogue {

// --- texts ---

enum class Level { Collection, Section, Subsection };

QString ListTitle(Level level);
QString EditorCaption(Level level, bool isNew);
// The delete question with the row's name.
QString DeleteQuestion(Level level, const QString& name);
QString CollectionRequiredMessage();
QString NameRequiredMessage();
// The captions of the amount kinds 0, 1, 2 (ID_ServiceType) in the subsection editor.
QString AmountKindCaption(int kind);

// --- comments (ServiceList.Note) ---

// The stored comment as the editor shows it: deciphered with the note key, lines apart by line
// feeds, without the line end the last line is stored with.
QString NoteToText(const QVariant& stored);
// The text of a comment box as it is stored: each line followed by CR LF, in Windows-1251,
// enciphered with the note key; NULL for an empty box.
QVariant TextToNote(const QString& text);

struct NotePreview {
    bool html = false; // the first line, in lower case, holds "<html>"
    QString text;
};
NotePreview PreviewOf(const QVariant& stored);

// --- editors ---

struct CollectionInput {
    std::optional<QDate> date; // empty, or a text that is no date: the zero date
    QString name;
};
std::optional<QString> SaveCollection(data::TDM4& dm, const CollectionInput& input);

struct SectionInput {
    QString number; // as typed; empty is no number
    QString name;
    QString small;
    QString comment;
};
std::optional<QString> SaveSection(data::TDM4& dm, const SectionInput& input);

struct SubsectionInput : SectionInput {
    QString table;
    int kind = 0;
    QString perField, perCameral, perField2, perCameral2;
    // The three keys as typed over: "Код збірника", "Код запису", "Код пункту".
    QString idService, idServiceList, idServiceLnk;
};
// Typing another parent's key into "Код пункту" (or another collection's into "Код збірника")
// moves the subsection there; the subsection list is read again so that a moved row leaves it.
std::optional<QString> SaveSubsection(data::TDM4& dm, const SubsectionInput& input);

// "Відмінити", Esc or closing an editor: the pending changes of the row go (a new row with them).
void CancelRow(data::Dataset& dataset);

// --- list commands ---

// Deletes the current row (a subsection with its categories, parameters, price rows and notes,
// all or nothing) and commits. Nothing on an empty list.
void DeleteCurrentRow(data::TDM4& dm, data::Dataset& list);

// The subsection list's "Зберегти": the catalogue's datasets are read again, in order, and the
// catalogue is committed.
void SaveCatalogue(data::TDM4& dm);

// Shows the children of `parent` in TbServiceLnk (its parameter set and the dataset reopened);
// `current`, when given and found, becomes the current row.
void OpenChildren(data::TDM4& dm, const QVariant& parent, const QVariant& current = {});

} // namespace velta::catalogue
