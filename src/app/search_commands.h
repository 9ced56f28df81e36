#pragma once
// The main window's search commands: "Знайти ..." (tbFind, nFind, Ctrl+F) opens the search window
// TSeekCost modally, creating it on first use and keeping it for the rest of the run; "Продовжити"
// (nFindNext, F3) steps through the last result without opening it, and does nothing while the
// window has never been opened.

#include <QObject>

#include <functional>

namespace velta::data {
class Dataset;
class TDM4;
} // namespace velta::data

namespace velta::estimates {
class TSeekCost;
}

namespace velta::ui {
class Prompter;
}

namespace velta::app {

class TMain;

class SearchCommands : public QObject {
    Q_OBJECT
public:
    SearchCommands(TMain& main, data::TDM4& dm, ui::Prompter& prompter);

    void find();
    void findNext();
    // The search window; nullptr until it was first opened.
    estimates::TSeekCost* window() const { return m_window; }
    // "Друк списку" of the search window: handed to it now or when it is created.
    void setPrintSearchList(std::function<void(data::Dataset& found)> print);

private:
    TMain& m_main;
    data::TDM4& m_dm;
    ui::Prompter& m_prompter;
    estimates::TSeekCost* m_window = nullptr;
    std::function<void(data::Dataset&)> m_print;
};

// Binds and enables tbFind, nFind and nFindNext of `main` once the data module is attached.
SearchCommands* bindSearchCommands(TMain& main, data::TDM4& dm, ui::Prompter& prompter);

} // namespace velta::app
