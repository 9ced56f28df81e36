/*
 * Shows a prepared report as a column of pages in a scroll area, with a toolbar for zoom, page
 * navigation, text search, print, export, and saving or opening prepared files. PreviewWindow owns
 * the report and gives PageView a pointer to it. PageView turns page sizes in millimetres into
 * widget rectangles at the current zoom and paints only those the paint event touches. Each zoom
 * or report change rebuilds those rectangles in PageView::relayout, and the window then reads them
 * back to scroll, work out the current page and place search hits. updatePageControls resyncs the
 * page box and the command states after every scroll, zoom, page jump or new report.
 */
#include "docwin/preview_window.h"

#include "documents/report/prepared_file.h"
#include "documents/report/report_model.h"
#include "documents/report/report_output.h"
#include "docwin/print_report.h"
#include "ui/prompter.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include <cmath>

namespace velta::docwin {

namespace {

// The window uses the same gap when it fits a page to the viewport and when it scrolls to a page
// top, so the layout and the scrolling stay in step.
constexpr int kGap = 12; // grey space around and between the pages

// Zoom steps of the zoom box; the two fitting entries follow them.
const double kZooms[] = {0.25, 0.5, 0.75, 1.0, 1.5, 2.0, 3.0, 4.0};
// The fitting entries follow the eight steps: fit-width is index 8 and whole page is index 9, so
// zoomChosen treats any index below 8 as a step.
constexpr int kFitWidthIndex = int(std::size(kZooms));
constexpr int kWholePageIndex = kFitWidthIndex + 1;

// The filter is a description and a pattern joined by a bar, the same form exportTo builds for
// each export format.
const QString kPreparedFilter = QStringLiteral("Документ FastReport (*.fp3)|*.fp3");

} // namespace

// The pages one below the other at the zoom; paints only what the paint event asks for.
class PageView : public QWidget {
public:
    explicit PageView(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("pages"));
        // paintEvent fills its whole event rectangle grey before anything else, so Qt does not
        // need to clear the background first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // Only a pointer is kept, so the report must stay alive in place while it is shown;
    // PreviewWindow points it at its own member. Changed pages need this call again, because the
    // rectangles are rebuilt only in relayout.
    void setReport(const report::PreparedReport* report) {
        m_report = report;
        relayout();
    }
    void setZoom(double zoom) {
        m_zoom = zoom;
        relayout();
    }
    double zoom() const { return m_zoom; }
    // A hit changes no layout, so a repaint is enough.
    void setHit(std::optional<report::TextHit> hit) {
        m_hit = hit;
        update();
    }

    // Page rectangles in the widget, at the zoom.
    QRect pageRect(int page) const { return m_rects.value(page); }
    int pageCount() const { return int(m_rects.size()); }
    // Returns the first page whose bottom plus the following gap lies below y, so a y in the gap
    // after a page counts for that page. A y past every page gives the last page, and no pages
    // gives 0.
    int pageAt(int y) const {
        for (int i = 0; i < m_rects.size(); ++i)
            if (y < m_rects[i].bottom() + kGap)
                return i;
        return std::max(0, int(m_rects.size()) - 1);
    }
    // Where a text hit stands in the widget.
    QRect hitRect(const report::TextHit& hit) const {
        // Gives an empty rectangle when the hit does not fit the current pages, for instance after
        // another report was set.
        if (!m_report || hit.page < 0 || hit.page >= pageCount())
            return {};
        const auto& items = m_report->pages[size_t(hit.page)].items;
        if (hit.item < 0 || hit.item >= int(items.size()))
            return {};
        // Item rectangles are in template pixels from the page's top-left. For example, an item at
        // x 100 on a page placed at x 12, with scale 1.5, lands at 12 + 150 = 162.
        const QRectF r = items[size_t(hit.item)].rect;
        const QPoint origin = m_rects[hit.page].topLeft();
        return QRectF(origin.x() + r.left() * scale(), origin.y() + r.top() * scale(), r.width() * scale(),
                      r.height() * scale())
            .toAlignedRect();
    }
    // Template pixels (96 dpi) to screen pixels.
    double scale() const { return m_zoom * logicalDpiY() / 96.0; }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        // The grey fill also covers the gaps and the area beside narrower pages.
        painter.fillRect(event->rect(), QColor(128, 128, 128));
        if (!m_report)
            return;
        for (int i = 0; i < m_rects.size(); ++i) {
            const QRect r = m_rects[i];
            // The page is widened by 3 px right and down, so a page whose only visible part is its
            // shadow is still painted.
            if (!r.adjusted(0, 0, 3, 3).intersects(event->rect()))
                continue;
            // The shadow is drawn first, 3 px down and right, and the white page then covers all
            // of it except the right and bottom strips.
            painter.fillRect(r.translated(3, 3), QColor(70, 70, 70));
            painter.fillRect(r, Qt::white);
            painter.save();
            // The clip and the translation let paintPage draw in page-local coordinates without
            // spilling onto neighbouring pages. save/restore puts widget coordinates back for the
            // highlight below.
            painter.setClipRect(r);
            painter.translate(r.topLeft());
            report::paintPage(painter, m_report->pages[size_t(i)], scale(), logicalDpiY());
            painter.restore();
            // The highlight is drawn after restore, because hitRect already adds the page origin.
            if (m_hit && m_hit->page == i) {
                const QRect h = hitRect(*m_hit);
                // The fill is translucent so the found text shows through, and an orange 2 px
                // frame outlines it.
                painter.fillRect(h, QColor(255, 220, 0, 90));
                painter.setPen(QPen(QColor(230, 120, 0), 2));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(h);
            }
        }
    }

private:
    // Stacks the pages from y = kGap with one gap between pages and another after the last. For
    // two pages of height H, the tops are 12 and H + 24, and y ends at 2H + 36.
    void relayout() {
        m_rects.clear();
        int width = 0, y = kGap;
        if (m_report)
            for (const report::PreparedPage& page : m_report->pages) {
                // The millimetre size goes through kPxPerMm to template pixels, and scale() then
                // turns that into screen pixels at the zoom and the screen dpi.
                const QSize size(int(std::lround(page.sizeMm.width() * report::kPxPerMm * scale())),
                                 int(std::lround(page.sizeMm.height() * report::kPxPerMm * scale())));
                m_rects << QRect(QPoint(kGap, y), size);
                width = std::max(width, size.width());
                y += size.height() + kGap;
            }
        // Pages narrower than the widest stand in the middle.
        for (QRect& r : m_rects)
            r.moveLeft(kGap + (width - r.width()) / 2);
        // The size is fixed so that the scroll area scrolls the view. With no pages this gives 24
        // by max(12, 24) = 24.
        setFixedSize(width + 2 * kGap, std::max(y, 2 * kGap));
        update();
    }

    // Not owned; it points at PreviewWindow::m_report.
    const report::PreparedReport* m_report = nullptr;
    double m_zoom = 1.0;
    // One rectangle per page in report order, so a list index is a page index.
    QList<QRect> m_rects;
    std::optional<report::TextHit> m_hit;
};

PreviewWindow::PreviewWindow(ui::Prompter& prompter, QWidget* parent)
    : QMainWindow(parent, Qt::Window), m_prompter(prompter) {
    setObjectName(QStringLiteral("PreviewWindow"));
    setWindowTitle(QStringLiteral("Попередній перегляд"));
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scroll"));
    // A view narrower than the viewport stands centred at the top.
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_view = new PageView(m_scroll);
    m_scroll->setWidget(m_view);
    setCentralWidget(m_scroll);
    buildToolBar();
    // Each scroll refreshes the page box, so it follows the page in sight.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { updatePageControls(); });
    resize(900, 1000);
    // The view points at the member once. setReport later replaces the member's contents and calls
    // this again, so the view lays out the new pages.
    m_view->setReport(&m_report);
    updatePageControls();
}

PreviewWindow::~PreviewWindow() = default;

// findChild searches recursively, so it also finds the export menu's actions; it returns nullptr
// for a name no action has.
QAction* PreviewWindow::action(const QString& name) const {
    return findChild<QAction*>(name);
}

void PreviewWindow::buildToolBar() {
    QToolBar* bar = addToolBar(QStringLiteral("Перегляд"));
    bar->setObjectName(QStringLiteral("previewToolBar"));
    bar->setMovable(false);
    // Each action gets an object name; action() and updatePageControls look actions up by that
    // name.
    const auto add = [this, bar](const char* name, const QString& text, auto slot,
                                 const QKeySequence& shortcut = {}) {
        QAction* a = bar->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        if (!shortcut.isEmpty())
            a->setShortcut(shortcut);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    add(
        "pvPrint", QStringLiteral("Друк"), [this] { print(); }, QKeySequence::Print);
    add(
        "pvOpen", QStringLiteral("Відкрити"), [this] { openPrepared(); }, QKeySequence::Open);
    add(
        "pvSave", QStringLiteral("Зберегти"), [this] { savePrepared(); }, QKeySequence::Save);

    // The export entries come from the report library's list. Each action is named pvExport plus
    // its suffix in upper case, and it captures its format by value.
    auto* exportMenu = new QMenu(this);
    exportMenu->setObjectName(QStringLiteral("pvExportMenu"));
    for (const report::ExportChoice& choice : report::exportChoices()) {
        QAction* a = exportMenu->addAction(choice.description);
        a->setObjectName(QStringLiteral("pvExport") + choice.suffix.toUpper());
        const report::ExportFormat format = choice.format;
        connect(a, &QAction::triggered, this, [this, format] { exportTo(format); });
    }
    auto* exportButton = new QToolButton(bar);
    exportButton->setObjectName(QStringLiteral("pvExport"));
    exportButton->setText(QStringLiteral("Експорт"));
    exportButton->setMenu(exportMenu);
    // A click opens the menu at once, because the button has no default export.
    exportButton->setPopupMode(QToolButton::InstantPopup);
    bar->addWidget(exportButton);
    bar->addSeparator();

    m_zoomBox = new QComboBox(bar);
    m_zoomBox->setObjectName(QStringLiteral("pvZoom"));
    for (double z : kZooms)
        m_zoomBox->addItem(QStringLiteral("%1 %").arg(int(std::lround(z * 100))));
    m_zoomBox->addItem(QStringLiteral("По ширині сторінки"));
    m_zoomBox->addItem(QStringLiteral("Ціла сторінка"));
    // kZooms[3] is 1.0, which matches PageView's starting zoom.
    m_zoomBox->setCurrentIndex(3); // 100 %
    // activated fires only on a user choice. The setCurrentIndex calls in setZoom and the fit
    // methods therefore do not zoom again.
    connect(m_zoomBox, &QComboBox::activated, this, &PreviewWindow::zoomChosen);
    bar->addWidget(m_zoomBox);
    bar->addSeparator();

    add(
        "pvFirst", QStringLiteral("Перша сторінка"), [this] { showPage(0); },
        QKeySequence(Qt::CTRL | Qt::Key_Home));
    add(
        "pvPrior", QStringLiteral("Попередня сторінка"), [this] { showPage(currentPage() - 1); },
        QKeySequence(Qt::Key_PageUp));
    m_pageBox = new QSpinBox(bar);
    m_pageBox->setObjectName(QStringLiteral("pvPage"));
    m_pageBox->setMinimum(1);
    // The box is 1-based. The flag stops the jump when updatePageControls itself writes the value.
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int value) {
        if (!m_updatingControls)
            showPage(value - 1);
    });
    bar->addWidget(m_pageBox);
    m_pageCount = new QLabel(bar);
    m_pageCount->setObjectName(QStringLiteral("pvPageCount"));
    bar->addWidget(m_pageCount);
    add(
        "pvNext", QStringLiteral("Наступна сторінка"), [this] { showPage(currentPage() + 1); },
        QKeySequence(Qt::Key_PageDown));
    // With no pages this asks for page -1, and showPage returns before it clamps.
    add(
        "pvLast", QStringLiteral("Остання сторінка"), [this] { showPage(int(m_report.pages.size()) - 1); },
        QKeySequence(Qt::CTRL | Qt::Key_End));
    bar->addSeparator();

    m_findEdit = new QLineEdit(bar);
    m_findEdit->setObjectName(QStringLiteral("pvFindText"));
    m_findEdit->setPlaceholderText(QStringLiteral("Знайти текст"));
    m_findEdit->setMaximumWidth(180);
    connect(m_findEdit, &QLineEdit::returnPressed, this, [this] { find(m_findEdit->text()); });
    bar->addWidget(m_findEdit);
    add(
        "pvFind", QStringLiteral("Знайти"), [this] { find(m_findEdit->text()); }, QKeySequence::Find);
    add("pvClose", QStringLiteral("Закрити"), [this] { close(); });
    // The page buttons are arrows with their names in the hints, so the find box keeps its room.
    const std::pair<const char*, QStyle::StandardPixmap> arrows[] = {
        {"pvFirst", QStyle::SP_MediaSkipBackward},
        {"pvPrior", QStyle::SP_MediaSeekBackward},
        {"pvNext", QStyle::SP_MediaSeekForward},
        {"pvLast", QStyle::SP_MediaSkipForward}};
    // action() finds each of these names, since all four were added above.
    for (const auto& [name, pixmap] : arrows)
        action(QString::fromLatin1(name))->setIcon(style()->standardIcon(pixmap));
}

// Clears the hit and the last find text, because hit indices belong to the old pages, then scrolls
// to the top.
void PreviewWindow::setReport(report::PreparedReport report) {
    m_report = std::move(report);
    m_hit.reset();
    m_lastFind.clear();
    m_view->setHit(std::nullopt);
    m_view->setReport(&m_report);
    setWindowTitle(m_report.name.isEmpty() ? QStringLiteral("Попередній перегляд")
                                           : QStringLiteral("Попередній перегляд - ") + m_report.name);
    // A fitting zoom is recomputed for the new first page's size; a step zoom is kept as it is.
    if (m_zoomBox->currentIndex() == kFitWidthIndex)
        fitPageWidth();
    else if (m_zoomBox->currentIndex() == kWholePageIndex)
        fitWholePage();
    m_scroll->verticalScrollBar()->setValue(0);
    updatePageControls();
}

// Keeps the scroll position as a share of the view height. Scrolled to 500 of a 2000 px view gives
// 0.25, so after doubling to about 4000 px the view scrolls to about 1000.
void PreviewWindow::setZoom(double zoom) {
    const double top =
        m_view->pageCount() ? double(m_scroll->verticalScrollBar()->value()) / m_view->height() : 0;
    // The factor is held between 0.1 and 8.
    m_view->setZoom(std::clamp(zoom, 0.1, 8.0));
    // The same place stays in sight.
    m_scroll->verticalScrollBar()->setValue(int(top * m_view->height()));
    // The box names a step when the zoom is one; a fitting entry, set by its caller, stays otherwise.
    for (int i = 0; i < int(std::size(kZooms)); ++i)
        if (std::abs(kZooms[i] - zoom) < 1e-6)
            m_zoomBox->setCurrentIndex(i);
    updatePageControls();
}

double PreviewWindow::zoom() const {
    return m_view->zoom();
}

// Fits the first page only. A viewport 824 px wide leaves 800 px, so a page 400 px wide at zoom 1
// gives zoom 2. The fit entry is selected after setZoom, so it wins even when the factor equals a
// step; with no pages the box is left as it is.
void PreviewWindow::fitPageWidth() {
    if (m_report.pages.empty())
        return;
    // This is the page width in screen pixels at zoom 1, the same formula relayout uses.
    const double pagePx = m_report.pages.front().sizeMm.width() * report::kPxPerMm * logicalDpiY() / 96.0;
    const int available = m_scroll->viewport()->width() - 2 * kGap;
    if (pagePx > 0 && available > 0)
        setZoom(available / pagePx);
    m_zoomBox->setCurrentIndex(kFitWidthIndex);
}

// Takes the smaller of the width and height ratios so the whole page fits. For 800x600 px
// available and a 400x800 px page, that is min(2, 0.75) = 0.75.
void PreviewWindow::fitWholePage() {
    if (m_report.pages.empty())
        return;
    const QSizeF mm = m_report.pages.front().sizeMm;
    const double dpiScale = report::kPxPerMm * logicalDpiY() / 96.0;
    const QSize available = m_scroll->viewport()->size() - QSize(2 * kGap, 2 * kGap);
    if (mm.width() > 0 && mm.height() > 0 && available.width() > 0 && available.height() > 0)
        setZoom(std::min(available.width() / (mm.width() * dpiScale),
                         available.height() / (mm.height() * dpiScale)));
    m_zoomBox->setCurrentIndex(kWholePageIndex);
}

void PreviewWindow::zoomChosen(int index) {
    if (index < kFitWidthIndex)
        setZoom(kZooms[index]);
    else if (index == kFitWidthIndex)
        fitPageWidth();
    else
        fitWholePage();
}

// Looks one third of the viewport height below the scroll position and asks pageAt. With scroll
// 1000 and viewport 900, y is 1300.
int PreviewWindow::currentPage() const {
    // The page that holds the middle of the view's upper third.
    const int y = m_scroll->verticalScrollBar()->value() + m_scroll->viewport()->height() / 3;
    return m_view->pageAt(y);
}

void PreviewWindow::showPage(int page) {
    if (m_report.pages.empty())
        return;
    // Clamping means "previous" on the first page and "next" on the last page stay where they are.
    page = std::clamp(page, 0, int(m_report.pages.size()) - 1);
    // The page's top gap stays in sight above it. QScrollBar clamps a value beyond its maximum, so
    // the last pages may stop short of the top.
    m_scroll->verticalScrollBar()->setValue(m_view->pageRect(page).top() - kGap);
    updatePageControls();
}

void PreviewWindow::updatePageControls() {
    m_updatingControls = true;
    const int pages = int(m_report.pages.size());
    // The maximum is set before the value, so setValue is not cut to an older, smaller maximum.
    m_pageBox->setMaximum(std::max(1, pages));
    m_pageBox->setValue(pages ? currentPage() + 1 : 1);
    m_pageBox->setEnabled(pages > 1);
    m_pageCount->setText(QStringLiteral(" з %1 ").arg(pages));
    // pvExport is the tool button rather than an action, so the lookup below handles it.
    for (const char* name : {"pvPrint", "pvSave", "pvExport"})
        if (QAction* a = action(QString::fromLatin1(name)))
            a->setEnabled(pages > 0);
    if (auto* exportButton = findChild<QToolButton*>(QStringLiteral("pvExport")))
        exportButton->setEnabled(pages > 0);
    m_updatingControls = false;
}

// Blank or all-space text does nothing. The same text passes the last hit to findText, and new
// text starts from the report's beginning.
bool PreviewWindow::find(const QString& text) {
    if (text.trimmed().isEmpty())
        return false;
    if (text != m_lastFind)
        m_hit.reset();
    m_lastFind = text;
    const std::optional<report::TextHit> hit = report::findText(m_report, text, m_hit);
    if (!hit) {
        // The earlier hit and its mark stay when nothing more is found.
        m_prompter.notice(QStringLiteral("Текст \"%1\" не знайдено").arg(text));
        return false;
    }
    m_hit = hit;
    m_view->setHit(hit);
    const QRect r = m_view->hitRect(*hit);
    // A hit out of sight is brought to the upper third of the view, where the eye reads on.
    QScrollBar* vertical = m_scroll->verticalScrollBar();
    const int viewHeight = m_scroll->viewport()->height();
    // Scrolls only when the hit is not wholly inside the visible band. A hit with its top at 2000
    // and a 900 px viewport scrolls to 1700.
    if (r.top() < vertical->value() || r.bottom() > vertical->value() + viewHeight)
        vertical->setValue(r.top() - viewHeight / 3);
    // The y is the upper-third line and the y margin is 0, so this mainly scrolls sideways: it
    // keeps the hit's centre, with half its width plus 20 px, in sight when pages are wider than
    // the viewport.
    m_scroll->ensureVisible(r.center().x(), vertical->value() + viewHeight / 3, r.width() / 2 + 20, 0);
    updatePageControls();
    return true;
}

void PreviewWindow::print() {
    if (m_report.pages.empty())
        return;
    // High resolution lets printReport paint at the printer's own dpi.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_report.name.isEmpty() ? QStringLiteral("Velta2") : m_report.name);
    // A cancelled printer dialog prints nothing.
    if (!m_prompter.choosePrinter(printer))
        return;
    try {
        printReport(m_report, printer);
    } catch (const report::ReportError& e) {
        m_prompter.error(e.message());
    }
}

void PreviewWindow::exportTo(report::ExportFormat format) {
    if (m_report.pages.empty())
        return;
    QString description, suffix;
    // If several entries share the format, the last one's texts win; if none matches, both stay
    // empty.
    for (const report::ExportChoice& c : report::exportChoices())
        if (c.format == format) {
            description = c.description;
            suffix = c.suffix;
        }
    ui::FileRequest request;
    request.title = QStringLiteral("Експорт: ") + description;
    request.filter = QStringLiteral("%1 (*.%2)|*.%2").arg(description, suffix);
    request.defaultExtension = suffix;
    // The default name is the report name plus the suffix, or none when the report is unnamed.
    request.fileName = m_report.name.isEmpty() ? QString() : m_report.name + QLatin1Char('.') + suffix;
    const QString path = m_prompter.saveFileName(request);
    if (path.isEmpty())
        return;
    try {
        report::exportReport(m_report, format, path);
    } catch (const report::ReportError& e) {
        m_prompter.error(e.message());
    }
}

void PreviewWindow::savePrepared() {
    if (m_report.pages.empty())
        return;
    ui::FileRequest request;
    request.title = QStringLiteral("Зберегти підготовлений звіт");
    request.filter = kPreparedFilter;
    request.defaultExtension = QStringLiteral("fp3");
    request.fileName = m_report.name.isEmpty() ? QString() : m_report.name + QStringLiteral(".fp3");
    const QString path = m_prompter.saveFileName(request);
    if (path.isEmpty())
        return;
    try {
        report::savePrepared(m_report, path);
    } catch (const report::ReportError& e) {
        m_prompter.error(e.message());
    }
}

void PreviewWindow::openPrepared() {
    ui::FileRequest request;
    request.title = QStringLiteral("Відкрити підготовлений звіт");
    request.filter = kPreparedFilter;
    request.defaultExtension = QStringLiteral("fp3");
    const QString path = m_prompter.openFileName(request);
    if (path.isEmpty())
        return;
    try {
        // setReport runs only when openPrepared returns a report, and then clears the hit and
        // scrolls to the top.
        setReport(report::openPrepared(path));
    } catch (const report::ReportError& e) {
        // The pages on show stay as they were.
        m_prompter.error(e.message());
    }
}

} // namespace velta::docwin
