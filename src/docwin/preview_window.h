#pragma once
// The preview of a prepared report: the pages one below the other, zoom,
// page navigation, find text, print (the printer dialog through the
// Prompter), export, and save and open of prepared reports (.fp3). The pages
// are painted by the report library's painter routine, the one that writes
// PDF and images, and only the pages in sight are painted.

#include "documents/report/prepared.h"
#include "documents/report/prepared_find.h"
#include "documents/report/report_export.h"

#include <QMainWindow>

#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSpinBox;

namespace velta::ui {
class Prompter;
}

namespace velta::docwin {

class PageView;

class PreviewWindow : public QMainWindow {
    Q_OBJECT
public:
    // Questions, choosers and errors go through prompter, which must outlive the window.
    explicit PreviewWindow(ui::Prompter& prompter, QWidget* parent = nullptr);
    ui::Prompter& prompter() const { return m_prompter; }
    ~PreviewWindow() override;

    // Shows report from its first page; the window keeps its zoom.
    void setReport(report::PreparedReport report);
    const report::PreparedReport& report() const { return m_report; }

    // Zoom as a factor of the paper's real size (1 = 100 %).
    void setZoom(double zoom);
    double zoom() const;
    // Zoom so that a page fills the width, or a whole page fits the window.
    void fitPageWidth();
    void fitWholePage();

    // The page in sight, 0-based; setting it scrolls to its top.
    int currentPage() const;
    void showPage(int page);

    // Finds text after the last hit (from the start when the text changed);
    // the hit is marked and scrolled into sight. False, with a notice, when
    // no text of the report holds it.
    bool find(const QString& text);
    std::optional<report::TextHit> lastHit() const { return m_hit; }

    // The commands. Each asks through the Prompter and shows its error there.
    void print();
    void exportTo(report::ExportFormat format);
    void savePrepared();
    void openPrepared();

    QAction* action(const QString& name) const; // by object name

private:
    void buildToolBar();
    void updatePageControls();
    void zoomChosen(int index);

    ui::Prompter& m_prompter;
    report::PreparedReport m_report;
    PageView* m_view = nullptr;
    QScrollArea* m_scroll = nullptr;
    QComboBox* m_zoomBox = nullptr;
    QSpinBox* m_pageBox = nullptr;
    QLabel* m_pageCount = nullptr;
    QLineEdit* m_findEdit = nullptr;
    QString m_lastFind;
    std::optional<report::TextHit> m_hit;
    bool m_updatingControls = false;
};

} // namespace velta::docwin
