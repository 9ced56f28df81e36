#pragma once
// The catalogue windows on fresh databases with the scripted prompter, and a way to act inside
// modal windows: a script of steps, each run once its window is the active modal one. A window
// still up when the script has run out is cancelled, so that no test waits on it.

#include "catalogue/catalogue_browser.h"
#include "catalogue/catalogue_fixture.h"
#include "data/note_cipher.h"
#include "ui/prompter.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <memory>

namespace velta::test {

class ModalScript {
public:
    // Runs `act` once `window` is the active modal window.
    ModalScript& then(QWidget* window, std::function<void()> act) {
        m_steps.push_back({window, std::move(act)});
        return *this;
    }
    // Runs `start` (which opens the first modal window) and the steps inside it.
    void run(const std::function<void()>& start) {
        QTimer timer;
        timer.setInterval(2);
        QObject::connect(&timer, &QTimer::timeout, [this] { tick(); });
        timer.start();
        start();
        timer.stop();
    }
    bool done() const { return m_steps.empty(); }
    // Windows that were still up when the steps had run out.
    int leftOpen() const { return m_leftOpen; }

private:
    struct Step {
        QWidget* window;
        std::function<void()> act;
    };
    void tick() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (m_steps.empty()) {
            if (!*m_closing) {
                *m_closing = true;
                ++m_leftOpen;
                // The window may be gone and this script ended by the time the call comes: the
                // call holds only a guarded pointer and the shared flag.
                QTimer::singleShot(0, [target = QPointer<QWidget>(modal), closing = m_closing] {
                    if (target)
                        target->close();
                    *closing = false;
                });
            }
            return;
        }
        if (modal != m_steps.front().window)
            return;
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        // Out of the timer's own call: a step that opens another modal window runs a nested event
        // loop, in which this timer must go on ticking.
        QTimer::singleShot(0, step.window, std::move(step.act));
    }

    std::deque<Step> m_steps;
    int m_leftOpen = 0;
    std::shared_ptr<bool> m_closing = std::make_shared<bool>(false);
};

class CatalogueWindowFixture : public CatalogueFixture {
protected:
    void SetUp() override {
        CatalogueFixture::SetUp();
        // The main window clears the note key when it is created: notes are plain text from then.
        m_noteKey = data::noteKey();
        data::noteKey().clear();
        m_scope = std::make_unique<ui::ScopedPrompter>(prompter);
        mainWindow = std::make_unique<QWidget>();
        windows = new catalogue::CatalogueWindows(dm(), prompter, mainWindow.get());
    }
    void TearDown() override {
        mainWindow.reset();
        m_scope.reset();
        data::noteKey() = m_noteKey;
        CatalogueFixture::TearDown();
    }

    ui::ScriptedPrompter prompter;
    std::unique_ptr<QWidget> mainWindow;
    catalogue::CatalogueWindows* windows = nullptr;

private:
    std::unique_ptr<ui::ScopedPrompter> m_scope;
    QByteArray m_noteKey;
};

} // namespace velta::test
