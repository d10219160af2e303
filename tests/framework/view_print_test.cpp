// Printing a view through its command: the order of the printing steps, the
// print dialog skipped for direct printing, and preview drawing the page.
#include "tests/support/test_app.h"
#include "tests/support/test_ids.h"

#include "framework/internal/fwqt.h"
#include "framework/internal/printing.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

namespace {

class ViewPrintTest : public testing::Test {
protected:
    // Runs before each test body. The commands under test print through the printer that
    // fw::Printer() returns, so its output is pointed at a file here, before a command runs.
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_pdf = m_dir.filePath("page.pdf");
        fw::Printer().setOutputFileName(m_pdf);
        fw::Printer().setOutputFormat(QPrinter::PdfFormat);
    }
    // GoogleTest builds a new fixture for each test, so each gets its own folder, deleted with the
    // fixture. A page printed by one test cannot satisfy or upset another's check on the file.
    QTemporaryDir m_dir;
    QString m_pdf;
};

// The kinds of the modal windows that opened, in order.
std::vector<fw::ModalKind> Kinds(const ModalQueue& modals) {
    std::vector<fw::ModalKind> kinds;
    for (const ModalQueue::Opened& opened : modals.Log())
        kinds.push_back(opened.kind);
    return kinds;
}

} // namespace

TEST_F(ViewPrintTest, DirectPrintingSkipsTheDialogAndDrawsThePageInOrder) {
    AppSession session;
    ASSERT_TRUE(session.started());
    ModalQueue modals;
    CTestView* pView = session.activeView();
    fw::RunCommand(session.mainFrame(), ID_FILE_PRINT_DIRECT);
    // No handler is set on the queue: an empty log is itself the proof that no dialog opened.
    EXPECT_TRUE(Kinds(modals).empty());
    EXPECT_EQ(pView->m_printing, "prepare(direct) begin dc print drawn end ");
    EXPECT_GT(pView->m_lastInfo.m_rectDraw.Width(), 0);
    EXPECT_GT(pView->m_lastInfo.m_rectDraw.Height(), 0);
    EXPECT_GT(QFileInfo(m_pdf).size(), 0);
}

TEST_F(ViewPrintTest, ThePrintDialogCancelledPrintsNothing) {
    AppSession session;
    ASSERT_TRUE(session.started());
    ModalQueue modals;
    // The dialog is rejected from inside the handler, while the print command is still running.
    modals.AnswerEvery([](const fw::ModalInfo& info) {
        if (auto* dialog = qobject_cast<QDialog*>(info.widget))
            dialog->reject();
    });
    CTestView* pView = session.activeView();
    fw::RunCommand(session.mainFrame(), ID_FILE_PRINT);
    EXPECT_EQ(Kinds(modals), std::vector<fw::ModalKind>{fw::ModalKind::PrintDialog});
    // The trace stops after the first step: with no begin there is no end either.
    EXPECT_EQ(pView->m_printing, "prepare ");
    EXPECT_FALSE(QFileInfo::exists(m_pdf));
}

TEST_F(ViewPrintTest, PreviewDrawsThePageThroughTheSameSteps) {
    AppSession session;
    ASSERT_TRUE(session.started());
    ModalQueue modals;
    modals.AnswerEvery([](const fw::ModalInfo& info) { info.widget->close(); });
    CTestView* pView = session.activeView();
    fw::RunCommand(session.mainFrame(), ID_FILE_PRINT_PREVIEW);
    EXPECT_EQ(Kinds(modals), std::vector<fw::ModalKind>{fw::ModalKind::PrintPreview});
    // rfind with position 0 matches only at the start, so this is a prefix test: the first pass
    // must have these steps in this order, and whatever the preview adds later is accepted.
    EXPECT_EQ(pView->m_printing.rfind("prepare(preview) begin dc print drawn end ", 0), 0u)
        << pView->m_printing;
    EXPECT_TRUE(pView->m_lastInfo.m_bPreview);
}
