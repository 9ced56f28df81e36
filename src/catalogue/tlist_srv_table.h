#pragma once
// TListSrvTable, "Таблиця значень розділу": the price rows of the current subsection (TbSrvTable)
// edited in the grid. Typing into a cell puts the row into edit state and the row is posted when
// the cursor leaves it, on "Сохранить", or on closing when it has a price; "Створити" appends a row
// numbered after the current one. The clipboard commands and the bulk repairs are the functions
// of price_table_rules.h.

#include "catalogue/catalogue_list.h"

namespace velta::catalogue {

class TListSrvTable : public CatalogueList {
    Q_OBJECT
public:
    TListSrvTable(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent = nullptr);

public slots:
    void createRow() override;
    void changeRow() override;
    void saveRow();
    void swapAB();
    void rotateLeft();
    void rotateRight();
    void clearUnused();
    // "Копиювати" and "Вставити" through the system clipboard.
    void copyRows();
    void pasteRows();

protected:
    ui::ModalWindow* editor() override { return nullptr; }
    QString deleteQuestion() const override;
    void rowDoubleClicked() override { changeRow(); }
    void deleteCurrent() override;
    void done(int r) override;

private:
    // A bulk command after its question, on a non-empty table.
    void bulk(const QString& question, const std::function<void()>& command);
    void editCurrentCell();
    // Writes a cell still open in its editor into the row.
    void commitOpenCell();
    // Posts the row being typed, if any, before a command that works on the table.
    void settleRow();

    bool m_typing = false; // a row was typed or edited in the grid and is not committed yet
};

} // namespace velta::catalogue
