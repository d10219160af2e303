// Printing a view through its command: the order of the printing steps, the
// print dialog skipped for direct printing, and preview drawing the page.
#include "test_app.h"
#include "test_ids.h"

#include "framework/qt/fwqt.h"
#include "framework/qt/printing.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

namespace {

// Sends the framework's printer to a PDF file in a temporary folder. Each test gets its own
// fixture object and so a new, empty folder, which lets the file's existence show whether that
// test printed.
class ViewPrintTest : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes the test body not run, so nothing is printed without a
        // valid folder.
        ASSERT_TRUE(m_dir.isValid());
        m_pdf = m_dir.filePath("page.pdf");
        fw::Printer().setOutputFileName(m_pdf);
        fw::Printer().setOutputFormat(QPrinter::PdfFormat);
    }
    QTemporaryDir m_dir;
    QString m_pdf;
};

} // namespace

TEST_F(ViewPrintTest, DirectPrintingSkipsTheDialogAndDrawsThePageInOrder) {
    AppSession session;
    ASSERT_TRUE(session.started());
    std::vector<fw::ModalKind> shown;
    ModalQueue modals;
    // Installed after the session has started, so windows opened during startup are not counted.
    modals.AnswerEvery([&](const fw::ModalInfo& info) { shown.push_back(info.kind); });
    CTestView* pView = session.activeView();
    fw::RunCommand(session.mainFrame(), ID_FILE_PRINT_DIRECT);
    EXPECT_TRUE(shown.empty());
    // The whole string is compared, so a repeated step, such as a second page, fails as well.
    EXPECT_EQ(pView->m_printing, "prepare(direct) begin dc print drawn end ");
    EXPECT_GT(pView->m_lastInfo.m_rectDraw.Width(), 0);
    EXPECT_GT(pView->m_lastInfo.m_rectDraw.Height(), 0);
    // The size of a missing file is 0, so this also checks that the file exists.
    EXPECT_GT(QFileInfo(m_pdf).size(), 0);
}

TEST_F(ViewPrintTest, ThePrintDialogCancelledPrintsNothing) {
    AppSession session;
    ASSERT_TRUE(session.started());
    std::vector<fw::ModalKind> shown;
    ModalQueue modals;
    modals.AnswerEvery([&](const fw::ModalInfo& info) {
        shown.push_back(info.kind);
        // Rejecting the dialog ends its modal loop, which lets RunCommand return.
        if (auto* dialog = qobject_cast<QDialog*>(info.widget))
            dialog->reject();
    });
    CTestView* pView = session.activeView();
    fw::RunCommand(session.mainFrame(), ID_FILE_PRINT);
    EXPECT_EQ(shown, std::vector<fw::ModalKind>{fw::ModalKind::PrintDialog});
    // The view is prepared before the choice is known, but a cancel stops the job before its begin
    // step.
    EXPECT_EQ(pView->m_printing, "prepare ");
    EXPECT_FALSE(QFileInfo::exists(m_pdf));
}

TEST_F(ViewPrintTest, PreviewDrawsThePageThroughTheSameSteps) {
    AppSession session;
    ASSERT_TRUE(session.started());
    std::vector<fw::ModalKind> shown;
    ModalQueue modals;
    modals.AnswerEvery([&](const fw::ModalInfo& info) {
        shown.push_back(info.kind);
        // Preview blocks until its window closes.
        info.widget->close();
    });
    CTestView* pView = session.activeView();
    fw::RunCommand(session.mainFrame(), ID_FILE_PRINT_PREVIEW);
    EXPECT_EQ(shown, std::vector<fw::ModalKind>{fw::ModalKind::PrintPreview});
    // rfind at position 0 tests for a prefix, so further drawing passes by the preview are
    // allowed.
    EXPECT_EQ(pView->m_printing.rfind("prepare(preview) begin dc print drawn end ", 0), 0u)
        << pView->m_printing;
    EXPECT_TRUE(pView->m_lastInfo.m_bPreview);
}
