#pragma once
// What the note list (TListSrvNote) and the note editor (TNewSrvNote) of a subsection do, without
// a window: their texts, the rules of the condition pages, the exchange of conditions 1 and 2,
// saving a note (its comment through the note cipher) and duplicating one.
//
// The editor works on the current row of TbSrvNote, which the list has put into insert or edit
// state. SaveNote takes what the editor's fields hold, checks it and, when it is acceptable,
// writes it into that row, posts and commits; otherwise it returns the message to show and leaves
// the row as it is, so the editor stays open.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>

namespace velta::data {
class TDM4;
} // namespace velta::data

namespace velta::catalogue {

// --- texts ---

QString NoteListTitle();
QString NoteEditorCaption(bool isNew);
// The delete question with the comment as the field holds it.
QString NoteDeleteQuestion(const QVariant& storedName);
QString NoteRequiredMessage();

// Captions of the choices, by stored code: what the note acts on (0..8), the comparisons (0..8),
// the number of conditions (CountParameters 0..3).
QStringList TypeCalcCaptions();
QStringList ComparisonCaptions();
QStringList ConditionCountCaptions();
// The divisors a condition offers, in order.
const std::array<int, 7>& NoteDivisors();
// The caption of the parameter-kind label of condition k (1..4).
QString KindLabel(int k);
// The captions of the join of condition k (2..4) with the conditions before it.
QString JoinCaption(int k, bool orJoin);

// --- page rules ---

// What the acts-on code 4 ("примітка") points at instead of a formula.
inline constexpr int kTypeCalcNote = 4;
// Whether the fields of condition k (1..4) are shown for CountParameters `count`.
bool ConditionShown(int k, int count);
// Whether a comparison has an upper bound ("Значення (до)"): the ranges 4 to 7.
bool HasUpperBound(int comparison);
// The label of the lower value for a comparison.
QString LowerValueLabel(int comparison);

// --- the editor ---

// One condition as its page holds it; numbers as typed.
struct NoteConditionInput {
    QVariant kind; // TypeParameter key; null: none chosen
    int comparison = 0;
    QString from, to, byDefault;
    QVariant divisor; // one of NoteDivisors(), or null
    bool operator==(const NoteConditionInput&) const = default;
};

struct NoteInput {
    QString number;
    QString table;
    int typeCalc = 0;
    int count = 0; // CountParameters: the number of conditions minus 1
    std::array<NoteConditionInput, 4> conditions{};
    std::array<bool, 3> orJoins{}; // Operator2..4: true where "або" is pressed
    QString formula;
    QString noteNumber; // ID_Number, the note this one refers to
    QString kof;
    bool variableKof = false;
    QString comment;
};

// The "<>" button: with exactly two conditions, conditions 1 and 2 exchange their kind,
// comparison and values (the divisors stay); true when they did. Otherwise nothing changes.
bool SwapFirstConditions(NoteInput& input);

// The name of a parameter kind; empty when there is none by that key.
QString ParameterKindName(data::TDM4& dm, const QVariant& kind);

// "Зберегти" of the note editor.
std::optional<QString> SaveNote(data::TDM4& dm, const NoteInput& input);

// --- the list ---

// "Дублировать": a copy of the current note (its own key, the current subsection, every other
// field as the note has it) posted and committed. False on an empty list.
bool DuplicateNote(data::TDM4& dm);

} // namespace velta::catalogue
