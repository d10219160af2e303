// The About dialog: the help text exactly as the program gives it, built
// afresh and shown from the top at every opening, and read-only.
#include "app/velmarapp.h"
#include "framework/dialog.h"
#include "res/resource.h"
#include "tests/support/program.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Written out in one piece here, so that a slip in how the program assembles
// its pieces shows.
const std::string kHelpText =
    "How to place 8 Queens on a chess board.\r\n"
    "This program will help solve this problem. With a mouse click you can add or remove a "
    "queen, and the fields marked with grey should be avoided.\r\n"
    "\r\n"
    "Error messages\r\n"
    "The grid will turn red if one Queen can capture another or if there are too few "
    "possibilities left to complete the field. Error details will be shown in the lower pane "
    "string.\r\n"
    "\r\n"
    "Succes\r\n"
    "The grid will turn green if you succeeded.\r\n"
    "\r\n"
    "Help from program\r\n"
    "The item 'Solve' under menu item 'Tools' will solve the puzzle.";

// What the edit box shows: its lines, without the line-break characters.
std::string Shown(const std::string& text) {
    std::string shown;
    for (char ch : text)
        if (ch != '\r')
            shown += ch;
    return shown;
}

struct Opening {
    std::string exchanged; // what the dialog's data exchange holds
    std::string shown;     // what the box shows
    int scrollPosition = -1;
    bool readOnly = false;
    std::string afterTyping;
    QSize iconSize;
    std::string copied;
    std::vector<std::string> cutTexts; // static texts the dialog does not show whole
};

// Reads the help box, tries to type into it, scrolls it down, and closes the
// dialog with OK.
ModalQueue::Answer ReadAbout(Opening* pOpening) {
    return [pOpening](const fw::ModalInfo& info) {
        ASSERT_EQ(info.templateId, IDD_ABOUTBOX);
        EXPECT_EQ(info.widget->windowTitle(), "About Velmar");
        auto* pDialog = dynamic_cast<CDialog*>(CWnd::FromHandle(info.widget));
        ASSERT_NE(pDialog, nullptr);
        QWidget* box = DialogControl(info, IDC_HELP_TEXT);
        ASSERT_NE(box, nullptr);
        auto* area = qobject_cast<QAbstractScrollArea*>(box);
        ASSERT_NE(area, nullptr);

        pOpening->exchanged = pDialog->GetDlgItemText(IDC_HELP_TEXT).str();
        pOpening->shown = box->property("plainText").toString().toStdString();
        pOpening->scrollPosition = area->verticalScrollBar()->value();
        pOpening->readOnly = box->property("readOnly").toBool();
        for (QLabel* label : info.widget->findChildren<QLabel*>()) {
            if (!label->pixmap().isNull()) {
                pOpening->iconSize = label->size();
                continue;
            }
            // A line wider than its box wraps and pushes the lines after it
            // down; a line below the box's height is cut off. (The leading
            // under a line holds no ink, so a line counts at the font's height.)
            const QFontMetrics metrics = label->fontMetrics();
            const QStringList lines = label->text().split('\n');
            bool bWhole = lines.size() * metrics.height() <= label->height();
            for (const QString& line : lines)
                bWhole = bWhole && metrics.horizontalAdvance(line) <= label->width();
            if (!bWhole)
                pOpening->cutTexts.push_back(label->text().toStdString());
        }
        box->setFocus();
        QTest::keyClicks(box, "typed");
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Delete);
        pOpening->afterTyping = box->property("plainText").toString().toStdString();
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        pOpening->copied = QGuiApplication::clipboard()->text().toStdString();
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());

        QWidget* ok = DialogControl(info, IDOK);
        ASSERT_NE(ok, nullptr);
        QTest::mouseClick(ok, Qt::LeftButton);
    };
}

void ExpectTheHelpText(const Opening& opening) {
    EXPECT_EQ(kHelpText.size(), 519u);
    EXPECT_EQ(opening.exchanged, kHelpText);
    EXPECT_EQ(opening.shown, Shown(kHelpText));
    EXPECT_EQ(opening.scrollPosition, 0);
    EXPECT_TRUE(opening.readOnly);
    EXPECT_EQ(opening.afterTyping, opening.shown);
    EXPECT_EQ(opening.copied, opening.shown);
    // The program's icon, whole: its 32 x 32 image is not cut to the template's box.
    EXPECT_EQ(opening.iconSize, QSize(32, 32));
    for (const std::string& text : opening.cutTexts)
        ADD_FAILURE() << "cut off in its box: \"" << text << "\"";
}

TEST(About, ShowsTheHelpTextEveryTime) {
    Program app;
    ModalQueue& queue = app.Modals();
    queue.Push(EnterSize("8"));
    ASSERT_TRUE(app.Start());

    // F1 twice in a row, then the toolbar's button: the same text, from the top.
    Opening first, second, third;
    queue.Push(ReadAbout(&first));
    app.Key(Qt::Key_F1);
    queue.Push(ReadAbout(&second));
    app.Key(Qt::Key_F1);
    QAction* button = app.ToolBarButton(ID_APP_ABOUT);
    ASSERT_NE(button, nullptr);
    queue.Push(ReadAbout(&third));
    button->trigger();
    EXPECT_TRUE(queue.AllAnswered());
    for (const Opening* opening : {&first, &second, &third})
        ExpectTheHelpText(*opening);

    // Without a board, from the Help menu.
    QAction* close = MenuItem(app.MainWindow(), "&File", "&Close");
    ASSERT_NE(close, nullptr);
    close->trigger();
    Idle();
    QAction* about = MenuItem(app.MainWindow(), "&Help", "&About Velmar...");
    ASSERT_NE(about, nullptr);
    Opening fourth;
    queue.Push(ReadAbout(&fourth));
    about->trigger();
    EXPECT_TRUE(queue.AllAnswered());
    ExpectTheHelpText(fourth);
}

} // namespace
