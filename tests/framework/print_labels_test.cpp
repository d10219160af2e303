// The labels of the Print and Print Setup dialogs: every mnemonic a label
// shows belongs to the control beside it, so the label shows its letter
// underlined instead of an ampersand, and Alt with the letter reaches the
// control; no two controls of one dialog share a letter.
#include "framework/internal/printing.h"
#include "tests/support/modals.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// The letter after the text's mnemonic mark, or 0.
QChar Mnemonic(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && text[i + 1] != QLatin1Char('&'))
            return text[i + 1].toLower();
        if (text[i] == QLatin1Char('&'))
            ++i;
    }
    return QChar();
}

void ExpectMnemonicsThatWork(const fw::ModalInfo& info) {
    QWidget* dialog = info.widget;
    std::map<QChar, std::string> owners;
    const auto claim = [&owners, &info](const QString& text) {
        const QChar letter = Mnemonic(text);
        if (letter.isNull())
            return;
        const auto [it, bNew] = owners.emplace(letter, text.toStdString());
        EXPECT_TRUE(bNew) << info.text << ": \"" << text.toStdString() << "\" and \"" << it->second
                          << "\" share Alt+" << QString(letter).toStdString();
    };
    for (const QLabel* label : dialog->findChildren<QLabel*>()) {
        if (Mnemonic(label->text()).isNull())
            continue;
        claim(label->text());
        EXPECT_NE(label->buddy(), nullptr) << info.text << ": \"" << label->text().toStdString()
                                           << "\" names no control, so it shows its ampersand";
    }
    for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
        claim(button->text());
    for (const QGroupBox* box : dialog->findChildren<QGroupBox*>())
        claim(box->title());

    // Alt+F reaches the file's name, as the label says.
    auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("fileName"));
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(file->isEnabled()) << "no printer: the file's name is asked";
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    QTest::keyClick(dialog, Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), file) << info.text << ": Alt+F went elsewhere";
}

} // namespace

TEST(PrintLabels, BothDialogsLabelTheirControlsWithWorkingMnemonics) {
    fw::Printer().setOutputFormat(QPrinter::PdfFormat);
    for (const bool bSetup : {false, true}) {
        SCOPED_TRACE(bSetup ? "Print Setup" : "Print");
        int nShown = 0;
        ModalQueue modals;
        modals.AnswerEvery([&nShown](const fw::ModalInfo& info) {
            ++nShown;
            ExpectMnemonicsThatWork(info);
            qobject_cast<QDialog*>(info.widget)->reject();
        });
        EXPECT_FALSE(bSetup ? fw::PrintSetupDialog(nullptr) : fw::PrintDialog(nullptr));
        EXPECT_EQ(nShown, 1);
    }
}
