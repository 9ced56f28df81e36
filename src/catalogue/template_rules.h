#pragma once
// What the commands of the estimate template windows do, without a window: the texts they show,
// saving a template and a template section, deleting either, and the catalogue rows a template
// section can point to.
//
// Templates (TbListService) and their sections (TbListServiceLnk) live in the estimates database;
// the sections point to catalogue rows (ServiceList) of the catalogue database. As with the
// catalogue editors, a save function takes what the editor's fields hold, checks it and, when it
// is acceptable, writes it into the row its list put into insert or edit state, posts and
// commits; otherwise it returns the message to show and leaves the row as it was.

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace velta::data {
class TDM4;
} // namespace velta::data

namespace velta::catalogue {

// --- texts ---

QString TemplateListTitle();
QString TemplateSectionListTitle();
QString TemplateEditorCaption(bool isNew);
QString TemplateSectionEditorCaption(bool isNew);
QString TemplateSectionEditorHint();
QString DeleteTemplateQuestion(const QString& name);
QString DeleteTemplateSectionQuestion(const QString& name);
QString TemplateSectionRequiredMessage();

// --- what a template section can point to ---

struct CatalogueChoice {
    int key = 0;
    QString name;
};
// Every collection, ordered by name.
std::vector<CatalogueChoice> CollectionChoices(data::TDM4& dm);

struct CatalogueRowChoice {
    int key = 0;
    QString name;
    QVariant kind; // ID_ServiceType of the row
};
// Every row (section or subsection of any level) of a collection, ordered by "Пункт" and number.
std::vector<CatalogueRowChoice> CatalogueRowChoices(data::TDM4& dm, const QVariant& collection);

// --- editors ---

struct TemplateInput {
    QString name;
    QString note;
};
// Saves the current row of TbListService.
std::optional<QString> SaveTemplate(data::TDM4& dm, const TemplateInput& input);

struct TemplateSectionInput {
    QString number; // as typed; empty or 0: after the template's last section
    QString name;   // empty: the catalogue row's name
    QString note;
    QVariant collection; // ID_Service; null when none is chosen
    QVariant row;        // ID_ServiceList; null when none is chosen
};
// Saves the current row of TbListServiceLnk. The section takes the amount kind of the catalogue
// row it points to, whichever collection the row belongs to, so that an estimate made from the
// template prices it the way the catalogue does.
std::optional<QString> SaveTemplateSection(data::TDM4& dm, const TemplateSectionInput& input);

// --- list commands ---

// Deletes the current template with every one of its sections (all or nothing) and commits.
// Nothing on an empty list.
void DeleteCurrentTemplate(data::TDM4& dm);
// Deletes the current section of the current template and commits. Nothing on an empty list.
void DeleteCurrentTemplateSection(data::TDM4& dm);

} // namespace velta::catalogue
