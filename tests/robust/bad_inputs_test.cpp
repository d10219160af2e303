// The bad inputs a user can give the program, each with the outcome a user
// must see: a size the dialog refuses, files that cannot be opened or saved,
// damaged settings. Nothing crashes, nothing is lost (the boards already
// open stay as they were), and every failure is told in a message box,
// read here through the testing seam.
#include "app/velmarapp.h"
#include "document/velmardoc.h"
#include "framework/doc.h"
#include "framework/frame.h"
#include "res/resource.h"
#include "tests/support/file_permissions.h"
#include "tests/support/program.h"
#include "view/velmarview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <vector>

namespace {

const std::string kNotANumber = "Please enter an integer.";

// ---------------------------------------------------------------- boards

// What must survive a failure: every open board's size, queens and name.
struct BoardState {
    int nSize;
    std::string title;
    std::string path;
    std::string cells; // the active area, row by row
    bool operator==(const BoardState&) const = default;
};

BoardState StateOf(CVelmarDoc* pDoc) {
    BoardState state{
        pDoc->m_board.m_nSize, std::string(pDoc->GetTitle()), std::string(pDoc->GetPathName()), {}};
    for (int row = 0; row < pDoc->m_board.m_nSize; ++row)
        for (int col = 0; col < pDoc->m_board.m_nSize; ++col)
            state.cells += pDoc->m_board.m_cells[col][row];
    return state;
}

std::vector<BoardState> Boards(const Program& program) {
    std::vector<BoardState> boards;
    for (CVelmarDoc* pDoc : program.Documents())
        boards.push_back(StateOf(pDoc));
    return boards;
}

std::vector<std::string> RecentFiles() {
    std::vector<std::string> files;
    for (int i = 0; i < theApp.GetRecentFileCount(); ++i)
        files.push_back(std::string(theApp.GetRecentFile(i)));
    return files;
}

bool IsEmptyBoardOfSize(CVelmarDoc* pDoc, int n) {
    if (pDoc->m_board.m_nSize != n || pDoc->m_attackMap.m_nSize != n)
        return false;
    for (int col = 0; col < n; ++col)
        for (int row = 0; row < n; ++row)
            if (pDoc->m_board.m_cells[col][row] != kEmpty)
                return false;
    return true;
}

// The program with two boards that have queens on them, which every bad
// input must leave as they are.
class BadInputs : public ::testing::Test {
public:
    void StartWithTwoBoards(std::vector<std::string> args = {}) {
        program.SetNextSize(6);
        ASSERT_TRUE(program.Start(std::move(args)));
        program.SetNextSize(10);
        program.Command(ID_FILE_NEW);
        const std::vector<CVelmarDoc*> docs = program.Documents();
        ASSERT_EQ(docs.size(), 2u);
        PutQueens(docs[0], {{1, 0}, {3, 1}, {5, 2}});
        PutQueens(docs[1], {{0, 0}, {9, 9}, {4, 7}});
        program.Modals().ForgetLog();
    }

    void PutQueens(CVelmarDoc* pDoc, std::vector<std::pair<int, int>> squares) {
        for (auto [col, row] : squares)
            pDoc->m_board.m_cells[col][row] = kQueen;
        auto* pView = dynamic_cast<CVelmarView*>(pDoc->GetView(0));
        pView->Analyze(pDoc);
        pView->InvalidateRect(nullptr, TRUE);
        Idle();
    }

    // The one message box seen since ForgetSeen, or "" when there was not
    // exactly one.
    std::string OnlyMessage() const {
        const std::vector<std::string> messages = program.Modals().MessageTexts();
        EXPECT_EQ(messages.size(), 1u) << "expected one message box";
        return messages.size() == 1 ? messages.front() : std::string();
    }

    Program program;
};

bool NamesNumber(const std::string& text, const std::string& number) {
    return std::regex_search(text, std::regex("(^|[^0-9])" + number + "([^0-9]|$)"));
}

// ---------------------------------------------------------------- files

// A folder of files for one test, reachable by every user (FilePermissionsApply
// acts as another user), removed at the end.
class Workspace {
public:
    Workspace() {
        m_dir.setAutoRemove(true);
        chmod(Path("").c_str(), 0755);
    }
    ~Workspace() {
        // Read-only folders would keep their files: open them up again first.
        for (const std::string& path : m_locked)
            chmod(path.c_str(), 0755);
    }

    std::string Path(const std::string& name) const {
        return (m_dir.path() + QLatin1Char('/')).toStdString() + name;
    }
    std::string File(const std::string& name, const std::string& contents = "",
                     mode_t mode = 0644) {
        const std::string path = Path(name);
        QFile file(QString::fromStdString(path));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path;
        file.write(contents.data(), static_cast<qint64>(contents.size()));
        file.close();
        chmod(path.c_str(), mode);
        return path;
    }
    std::string Folder(const std::string& name, mode_t mode = 0755) {
        const std::string path = Path(name);
        EXPECT_EQ(mkdir(path.c_str(), 0755), 0) << path;
        chmod(path.c_str(), mode);
        if ((mode & 0200) == 0)
            m_locked.push_back(path);
        return path;
    }
    std::string Sparse(const std::string& name, off_t size) {
        const std::string path = Path(name);
        const int fd = open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        EXPECT_GE(fd, 0) << path;
        EXPECT_EQ(ftruncate(fd, size), 0);
        close(fd);
        return path;
    }

private:
    QTemporaryDir m_dir;
    std::vector<std::string> m_locked;
};

std::optional<std::string> Contents(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll().toStdString();
}

std::vector<std::string> Listing(const std::string& folder) {
    std::vector<std::string> names;
    for (const QString& name :
         QDir(QString::fromStdString(folder))
             .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        names.push_back(name.toStdString());
    return names;
}

// The file dialog's own questions and warnings (Replace? File not found?)
// are Qt's boxes, not the program's: they come up inside the dialog's
// accept, with the dialog as their parent. This answers the next one Yes
// (or OK) and keeps its text.
void AnswerTheFileDialogsOwnBox(QFileDialog* pDialog, std::vector<std::string>* pTexts) {
    QTimer::singleShot(0, pDialog, [pDialog, pTexts] {
        auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (pBox == nullptr || pBox->parentWidget() != pDialog)
            return;
        pTexts->push_back(pBox->text().toStdString());
        for (const auto button : {QMessageBox::Yes, QMessageBox::Ok})
            if (QAbstractButton* pButton = pBox->button(button)) {
                pButton->click();
                return;
            }
        pBox->reject();
    });
}

// Chooses path in the Open or Save As dialog. Returns false when the dialog
// would not take it; the dialog is then cancelled.
bool ChooseFile(const fw::ModalInfo& info, const std::string& path,
                std::vector<std::string>* pDialogBoxes) {
    auto* pDialog = qobject_cast<QFileDialog*>(info.widget);
    EXPECT_NE(pDialog, nullptr) << "the file dialog is no QFileDialog";
    if (pDialog == nullptr)
        return false;
    pDialog->selectFile(QString::fromStdString(path));
    AnswerTheFileDialogsOwnBox(pDialog, pDialogBoxes);
    // accept() is QFileDialog's own, reached as QDialog's, as its OK button does.
    static_cast<QDialog*>(pDialog)->accept();
    if (!pDialog->isVisible())
        return true;
    pDialog->reject();
    return false;
}

bool AnswerMessageWithEnter(const fw::ModalInfo& info) {
    if (info.kind != fw::ModalKind::MessageBox)
        return false;
    PressKey(info.widget, Qt::Key_Return);
    return true;
}

// The cases of a table that need file permissions to apply, or the others.
template <typename Case, std::size_t N>
std::vector<const Case*> Rows(const Case (&table)[N], bool bNeedsPermissions) {
    std::vector<const Case*> rows;
    for (const Case& row : table)
        if (row.bNeedsPermissions == bNeedsPermissions)
            rows.push_back(&row);
    return rows;
}

// Runs the command, as the user nobody when the case needs file permissions
// to apply.
void CommandWithPermissions(Program& program, UINT nID, bool bNeedsPermissions) {
    std::optional<FilePermissionsApply> permissions;
    if (bNeedsPermissions)
        permissions.emplace();
    program.Command(nID);
}

// Whether file permissions can be made to apply here; why not when not.
std::optional<std::string> NoPermissions() {
    const FilePermissionsApply probe;
    return probe.Active() ? std::nullopt : std::optional<std::string>(probe.Why());
}

} // namespace

// ---------------------------------------------------------------- the size

namespace {

enum class Refusal { Range, NotANumber, Either };

struct SizeCase {
    const char* what;
    std::string pasted;
    std::string inBox; // what the box holds after the paste
    Refusal refusal;
};

const SizeCase kSizeCases[] = {
    {"an empty box", "", "", Refusal::NotANumber},
    {"blanks (they cannot go in)", "   ", "", Refusal::NotANumber},
    {"pasted letters (they cannot go in)", "abc", "", Refusal::NotANumber},
    {"2", "2", "2", Refusal::Range},
    {"17", "17", "17", Refusal::Range},
    {"0", "0", "0", Refusal::Range},
    {"-3 (the minus sign cannot go in)", "-3", "", Refusal::NotANumber},
    {"20 digits", "12345678901234567890", "12345678901234567890", Refusal::Either},
    {"5,000 digits", std::string(5000, '9'), std::string(5000, '9'), Refusal::Either},
};

void ExpectRefusal(const SizeCase& sizeCase, const std::string& message) {
    const bool bRange = NamesNumber(message, "3") && NamesNumber(message, "16");
    switch (sizeCase.refusal) {
    case Refusal::Range:
        EXPECT_TRUE(bRange) << sizeCase.what << ": \"" << message << "\" names no 3 and 16";
        break;
    case Refusal::NotANumber:
        EXPECT_EQ(message, kNotANumber) << sizeCase.what;
        break;
    case Refusal::Either:
        EXPECT_TRUE(bRange || message == kNotANumber) << sizeCase.what << ": \"" << message << "\"";
        break;
    }
}

// How the user ends the dialog after the refusal.
enum class Ending { GoodSize, Escape, CloseBox };

const char* Describe(Ending ending) {
    switch (ending) {
    case Ending::GoodSize:
        return ", then 5";
    case Ending::Escape:
        return ", then Escape";
    case Ending::CloseBox:
        return ", then the close box";
    }
    return "";
}

// Pastes the case's text, presses Enter, and checks that the dialog said no
// and stayed open; then ends the dialog.
void RefuseThenEnd(Program& program, const fw::ModalInfo& info, const SizeCase& sizeCase,
                   Ending ending) {
    QLineEdit* pEdit = SizeEdit(info);
    ASSERT_NE(pEdit, nullptr);
    const std::size_t nBefore = program.Modals().MessageTexts().size();
    PasteInto(pEdit, sizeCase.pasted);
    EXPECT_EQ(pEdit->text().toStdString(), sizeCase.inBox) << sizeCase.what;
    PressKey(info.widget, Qt::Key_Return);
    const std::vector<std::string> messages = program.Modals().MessageTexts();
    ASSERT_EQ(messages.size(), nBefore + 1) << sizeCase.what << ": no message for a refused size";
    ExpectRefusal(sizeCase, messages.back());
    ASSERT_TRUE(info.widget->isVisible()) << sizeCase.what << ": the dialog closed";
    switch (ending) {
    case Ending::GoodSize:
        PasteInto(pEdit, "5");
        PressKey(info.widget, Qt::Key_Return);
        break;
    case Ending::Escape:
        PressKey(info.widget, Qt::Key_Escape);
        break;
    case Ending::CloseBox:
        info.widget->close();
        break;
    }
    EXPECT_FALSE(info.widget->isVisible()) << sizeCase.what << ": the dialog did not end";
}

} // namespace

TEST_F(BadInputs, TheSizeDialogRefusesEveryBadSizeAndStaysOpen) {
    StartWithTwoBoards();
    for (const SizeCase& sizeCase : kSizeCases)
        for (const Ending ending : {Ending::GoodSize, Ending::Escape, Ending::CloseBox}) {
            SCOPED_TRACE(std::string(sizeCase.what) + Describe(ending));
            const std::vector<BoardState> before = Boards(program);
            const std::vector<CVelmarDoc*> docsBefore = program.Documents();
            program.Modals().SetHandler([&](const fw::ModalInfo& info) {
                if (SizeEdit(info) != nullptr) {
                    RefuseThenEnd(program, info, sizeCase, ending);
                    return true;
                }
                return AnswerMessageWithEnter(info);
            });
            program.Command(ID_FILE_NEW);
            const std::vector<CVelmarDoc*> docs = program.Documents();
            ASSERT_EQ(docs.size(), docsBefore.size() + 1);
            CVelmarDoc* pNew = docs.back();
            const int n = pNew->m_board.m_nSize;
            if (ending == Ending::GoodSize)
                EXPECT_TRUE(IsEmptyBoardOfSize(pNew, 5));
            else
                EXPECT_TRUE(n >= 3 && n <= 16 && IsEmptyBoardOfSize(pNew, n)) << "size " << n;
            std::vector<BoardState> after = Boards(program);
            after.pop_back();
            EXPECT_EQ(after, before) << "a board that was open changed";
            pNew->OnCloseDocument();
            Idle();
        }
}

// The first board's dialog comes up before the main window: every refusal
// in a row there, then a good size.
TEST_F(BadInputs, TheFirstBoardsDialogRefusesBadSizesOneAfterTheOther) {
    int nRefused = 0;
    program.Modals().SetHandler([&](const fw::ModalInfo& info) {
        if (QLineEdit* pEdit = SizeEdit(info)) {
            for (const SizeCase& sizeCase : kSizeCases) {
                PasteInto(pEdit, sizeCase.pasted);
                PressKey(info.widget, Qt::Key_Return);
                EXPECT_TRUE(info.widget->isVisible()) << sizeCase.what;
                nRefused += info.widget->isVisible() ? 1 : 0;
            }
            PasteInto(pEdit, "16");
            PressKey(info.widget, Qt::Key_Return);
            return true;
        }
        return AnswerMessageWithEnter(info);
    });
    ASSERT_TRUE(program.Start());
    EXPECT_EQ(nRefused, static_cast<int>(std::size(kSizeCases)));
    EXPECT_EQ(program.Modals().MessageTexts().size(), std::size(kSizeCases));
    ASSERT_EQ(program.Documents().size(), 1u);
    EXPECT_TRUE(IsEmptyBoardOfSize(program.Documents().front(), 16));
}

// ---------------------------------------------------------------- opening

namespace {

struct FileCase {
    const char* what;
    std::function<std::string(Workspace&)> make;
    bool bOpens;
    bool bNeedsPermissions; // the case means nothing where permissions do not apply
};

const std::string kOddName =
    "Mein Brett \xE2\x80\x93 K\xC3\xB6nigin \xE6\x97\xA5\xE6\x9C\xAC.board";

const FileCase kFileCases[] = {
    {"a missing file", [](Workspace& w) { return w.Path("no such board"); }, false, false},
    {"a folder", [](Workspace& w) { return w.Folder("a folder"); }, false, false},
    {"an unreadable file (mode 000)", [](Workspace& w) { return w.File("locked", "x", 0); }, false,
     true},
    {"a 50 MB file", [](Workspace& w) { return w.Sparse("big.board", 50 << 20); }, true, false},
    {"a name with spaces and letters beyond ASCII", [](Workspace& w) { return w.File(kOddName); },
     true, false},
};

std::string FileName(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).fileName().toStdString();
}

std::string Absolute(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
}

} // namespace

namespace {

// Starts the program on the file's name: the size dialog comes first, then
// either a board titled with the file's name, or a message naming the file
// and the end of the program before its main window is shown.
void OpenOnTheCommandLine(const std::vector<const FileCase*>& rows) {
    for (const FileCase* pCase : rows) {
        SCOPED_TRACE(pCase->what);
        Workspace workspace;
        const std::string path = pCase->make(workspace);
        Program program;
        program.SetNextSize(7);
        program.Modals().SetHandler(AnswerMessageWithEnter);
        std::optional<FilePermissionsApply> permissions;
        if (pCase->bNeedsPermissions)
            permissions.emplace();
        const bool bStarted = program.Start({path});
        permissions.reset();
        EXPECT_EQ(bStarted, pCase->bOpens);
        const std::vector<ModalQueue::Opened>& seen = program.Modals().Log();
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.front().templateId, IDD_START_DIALOG) << "the size dialog comes first";
        if (pCase->bOpens) {
            EXPECT_TRUE(program.Modals().MessageTexts().empty());
            ASSERT_EQ(program.Documents().size(), 1u);
            CVelmarDoc* pDoc = program.Documents().front();
            EXPECT_TRUE(IsEmptyBoardOfSize(pDoc, 7));
            EXPECT_EQ(std::string(pDoc->GetTitle()), FileName(path));
            EXPECT_EQ(std::string(theApp.GetRecentFile(0)), Absolute(path));
            // The name comes back whole from the settings at the next start.
            program.End();
            program.Modals().SetHandler({});
            ASSERT_TRUE(program.Start());
            EXPECT_EQ(std::string(theApp.GetRecentFile(0)), Absolute(path));
        } else {
            const std::vector<std::string> messages = program.Modals().MessageTexts();
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_NE(messages.front().find(path), std::string::npos)
                << "the message does not name the file: " << messages.front();
            EXPECT_TRUE(program.MainFrame() == nullptr ||
                        !program.MainFrame()->GetSafeHwnd()->isVisible())
                << "the main window was shown";
        }
    }
}

} // namespace

TEST(BadFiles, OnTheCommandLine) {
    OpenOnTheCommandLine(Rows(kFileCases, false));
}

TEST(BadFiles, OnTheCommandLineWhereFilePermissionsApply) {
    if (const auto why = NoPermissions())
        GTEST_SKIP() << "file permissions cannot be made to apply: " << *why;
    OpenOnTheCommandLine(Rows(kFileCases, true));
}

namespace {

// File Open with two boards open: a board titled with the file's name, or a
// message (the program's, naming the file, or the Open dialog's own) and no
// new board; the boards that were open stay as they were.
void OpenInTheDialog(BadInputs& test, Program& program, const std::vector<const FileCase*>& rows) {
    for (const FileCase* pCase : rows) {
        if (std::string(pCase->what) == "a folder")
            continue; // the Open dialog goes into a folder; it never opens one
        SCOPED_TRACE(pCase->what);
        Workspace workspace;
        const std::string path = pCase->make(workspace);
        const std::vector<BoardState> before = Boards(program);
        const std::vector<std::string> recentBefore = RecentFiles();
        std::vector<std::string> dialogBoxes;
        bool bChosen = false;
        program.SetNextSize(4);
        program.Modals().ForgetLog();
        program.Modals().SetHandler([&](const fw::ModalInfo& info) {
            if (info.kind == fw::ModalKind::FileDialog) {
                bChosen = ChooseFile(info, path, &dialogBoxes);
                return true;
            }
            return AnswerMessageWithEnter(info);
        });
        CommandWithPermissions(program, ID_FILE_OPEN, pCase->bNeedsPermissions);
        std::vector<BoardState> after = Boards(program);
        if (pCase->bOpens) {
            ASSERT_EQ(after.size(), before.size() + 1);
            EXPECT_TRUE(program.Modals().MessageTexts().empty());
            CVelmarDoc* pDoc = program.Documents().back();
            EXPECT_TRUE(IsEmptyBoardOfSize(pDoc, 4));
            EXPECT_EQ(std::string(pDoc->GetTitle()), FileName(path));
            pDoc->OnCloseDocument();
            Idle();
            after.pop_back();
        } else if (bChosen) {
            const std::string message = test.OnlyMessage();
            EXPECT_NE(message.find(path), std::string::npos) << "names no file: " << message;
        } else {
            EXPECT_EQ(dialogBoxes.size(), 1u) << "the Open dialog refused the file silently";
            EXPECT_TRUE(program.Modals().MessageTexts().empty());
        }
        if (!pCase->bOpens) {
            EXPECT_EQ(RecentFiles(), recentBefore) << "a file that did not open is a recent file";
        }
        EXPECT_EQ(after, before) << "a board that was open changed";
    }
}

} // namespace

TEST_F(BadInputs, FilesChosenInTheOpenDialog) {
    StartWithTwoBoards();
    OpenInTheDialog(*this, program, Rows(kFileCases, false));
}

TEST_F(BadInputs, FilesChosenInTheOpenDialogWhereFilePermissionsApply) {
    if (const auto why = NoPermissions())
        GTEST_SKIP() << "file permissions cannot be made to apply: " << *why;
    StartWithTwoBoards();
    OpenInTheDialog(*this, program, Rows(kFileCases, true));
}

// ---------------------------------------------------------------- saving

namespace {

struct SaveCase {
    const char* what;
    // The target, and the folder whose listing must not change.
    std::function<std::pair<std::string, std::string>(Workspace&)> make;
    bool bNeedsPermissions;
};

const SaveCase kSaveCases[] = {
    {"into a read-only folder",
     [](Workspace& w) {
         const std::string folder = w.Folder("read-only", 0555);
         return std::pair{folder + "/board", folder};
     },
     true},
    {"onto an existing read-only file",
     [](Workspace& w) {
         return std::pair{w.File("kept.board", "keep me", 0444), w.Path("")};
     },
     true},
    {"under a plain file, as if it were a folder",
     [](Workspace& w) {
         return std::pair{w.File("plain", "keep me") + "/board", w.Path("")};
     },
     false},
    {"a name longer than the file system allows",
     [](Workspace& w) {
         return std::pair{w.Path(std::string(300, 'n') + ".board"), w.Path("")};
     },
     false},
    {"into a folder that does not exist",
     [](Workspace& w) {
         return std::pair{w.Path("no such folder/board"), w.Path("")};
     },
     false},
};

} // namespace

namespace {

// Save As of the active board to where it cannot be written: one message
// (the program's, or the Save As dialog's own when it refuses the name), the
// board keeps its name and queens, the target and its folder stay as they
// were; then a save to a good place still works.
void SaveWhereItFails(Program& program, const std::vector<const SaveCase*>& rows) {
    for (const SaveCase* pCase : rows) {
        SCOPED_TRACE(pCase->what);
        Workspace workspace;
        const std::pair<std::string, std::string> target = pCase->make(workspace);
        const std::string path = target.first;
        const std::string folder = target.second;
        const std::optional<std::string> contentsBefore = Contents(path);
        const std::vector<std::string> listingBefore =
            folder.empty() ? std::vector<std::string>() : Listing(folder);
        const std::vector<BoardState> before = Boards(program);
        std::vector<std::string> dialogBoxes;
        bool bChosen = false;
        program.Modals().ForgetLog();
        bool bAskedToReplace = false;
        program.Modals().SetHandler([&](const fw::ModalInfo& info) {
            if (info.kind == fw::ModalKind::FileDialog) {
                bChosen = ChooseFile(info, path, &dialogBoxes);
                return true;
            }
            // An existing file: the user says yes, replace it.
            if (info.kind == fw::ModalKind::MessageBox &&
                info.text.find("already exists") != std::string::npos) {
                bAskedToReplace = true;
                EXPECT_TRUE(PressButton(info.widget, "Yes"));
                return true;
            }
            return AnswerMessageWithEnter(info);
        });
        CommandWithPermissions(program, ID_FILE_SAVE_AS, pCase->bNeedsPermissions);
        if (bChosen) {
            EXPECT_EQ(bAskedToReplace, contentsBefore.has_value());
            std::vector<std::string> messages = program.Modals().MessageTexts();
            if (bAskedToReplace && !messages.empty())
                messages.erase(messages.begin());
            ASSERT_EQ(messages.size(), 1u) << "the failed save was not reported, once";
            EXPECT_FALSE(messages.front().empty());
        } else {
            // The dialog itself would not take the name: it must say why.
            EXPECT_EQ(dialogBoxes.size(), 1u)
                << "the Save As dialog refused the name without a word; OK did nothing";
        }
        EXPECT_EQ(Boards(program), before) << "a board changed, or took the name it failed to save";
        EXPECT_EQ(Contents(path), contentsBefore) << "the target changed";
        const std::vector<std::string> recent = RecentFiles();
        EXPECT_EQ(std::find(recent.begin(), recent.end(), Absolute(path)), recent.end())
            << "a file that was not saved is a recent file";
        if (!folder.empty()) {
            EXPECT_EQ(Listing(folder), listingBefore) << "the save left something behind";
        }
    }
    Workspace workspace;
    const std::string good = workspace.Path("good.board");
    std::vector<std::string> dialogBoxes;
    program.Modals().SetHandler([&](const fw::ModalInfo& info) {
        return info.kind == fw::ModalKind::FileDialog && ChooseFile(info, good, &dialogBoxes);
    });
    program.Command(ID_FILE_SAVE_AS);
    EXPECT_EQ(Contents(good), std::optional<std::string>("")) << "the program cannot save any more";
}

} // namespace

TEST_F(BadInputs, SaveAsWhereNoFileCanBeWritten) {
    StartWithTwoBoards();
    SaveWhereItFails(program, Rows(kSaveCases, false));
}

TEST_F(BadInputs, SaveAsWhereFilePermissionsForbidIt) {
    if (const auto why = NoPermissions())
        GTEST_SKIP() << "file permissions cannot be made to apply: " << *why;
    StartWithTwoBoards();
    SaveWhereItFails(program, Rows(kSaveCases, true));
}

// ---------------------------------------------------------------- settings

namespace {

std::string SettingsFile() {
    return QSettings(QStringLiteral("Local AppWizard-Generated Applications"),
                     QStringLiteral("Velmar"))
        .fileName()
        .toStdString();
}

void WriteSettings(const std::string& contents) {
    const QString path = QString::fromStdString(SettingsFile());
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(contents.data(), static_cast<qint64>(contents.size()));
}

std::string RecentList(const std::vector<std::string>& paths) {
    std::string text = "[Recent%20File%20List]\n";
    for (std::size_t i = 0; i < paths.size(); ++i)
        text += "File" + std::to_string(i + 1) + "=" + paths[i] + "\n";
    return text;
}

std::string Garbage(std::size_t nBytes) {
    std::mt19937 random(7);
    std::string bytes;
    for (std::size_t i = 0; i < nBytes; ++i)
        bytes += static_cast<char>(random() % 256);
    return "[Recent%20File%20List]\nFile1=" + bytes.substr(0, nBytes / 2) + "\n[" +
           bytes.substr(nBytes / 2) + "\nFile2=1, 2\nFile3=@Variant(\\0\\0\\0\\x7f)\n";
}

} // namespace

TEST(BadSettings, DamagedSettingsStartAsUsual) {
    Workspace workspace;
    const std::string existing = workspace.File("existing.board");
    const std::string good = RecentList({existing, workspace.Path("gone.board")});
    const struct {
        const char* what;
        std::string contents;
    } kCases[] = {
        {"bytes of no format", Garbage(4000)},
        {"a list cut in the middle of an entry", good.substr(0, good.size() - 9)},
        {"nothing at all", ""},
    };
    for (const auto& settingsCase : kCases) {
        SCOPED_TRACE(settingsCase.what);
        WriteSettings(settingsCase.contents);
        Program started;
        started.SetNextSize(8);
        ASSERT_TRUE(started.Start());
        EXPECT_TRUE(started.Modals().MessageTexts().empty());
        ASSERT_EQ(started.Documents().size(), 1u);
        EXPECT_TRUE(started.MainFrame()->GetSafeHwnd()->isVisible());
        const std::vector<std::string> recent = RecentFiles();
        EXPECT_LE(recent.size(), 4u);
        for (const std::string& entry : recent)
            EXPECT_FALSE(entry.empty());
        // What the program writes back at its end reads back the same.
        started.End();
        Program again;
        again.SetNextSize(8);
        ASSERT_TRUE(again.Start());
        EXPECT_EQ(RecentFiles(), recent);
    }
}

TEST_F(BadInputs, RecentFilesThatCannotBeOpened) {
    Workspace workspace;
    const std::string existing = workspace.File("existing.board");
    std::string tooLong = "/";
    for (int i = 0; i < 300; ++i)
        tooLong += std::string(200, 'd') + "/";
    tooLong += std::string(5000, 'f');
    const struct {
        const char* what;
        std::string entry;
    } kCases[] = {
        {"a file that is gone", workspace.Path("gone.board")},
        {"a name longer than any path", tooLong},
        {"a name in no format of a path", std::string("\x01\x7f\xfe board", 10)},
    };
    for (const auto& recentCase : kCases) {
        SCOPED_TRACE(recentCase.what);
        WriteSettings(RecentList({recentCase.entry, existing}));
        StartWithTwoBoards();
        ASSERT_GE(theApp.GetRecentFileCount(), 1);
        const std::string entry = std::string(theApp.GetRecentFile(0));
        const std::vector<BoardState> before = Boards(program);
        program.SetNextSize(5);
        program.Modals().SetHandler(AnswerMessageWithEnter);
        program.Modals().ForgetLog();
        program.Command(ID_FILE_MRU_FILE1);
        const std::string message = OnlyMessage();
        EXPECT_NE(message.find(entry.substr(0, 100)), std::string::npos)
            << "names no file: " << message.substr(0, 300);
        EXPECT_EQ(Boards(program), before) << "a board changed, or a board was left";
        // The dead entry leaves the list; the next one still opens.
        EXPECT_EQ(RecentFiles(), std::vector<std::string>{existing});
        program.Modals().ForgetLog();
        program.Command(ID_FILE_MRU_FILE1);
        EXPECT_TRUE(program.Modals().MessageTexts().empty());
        ASSERT_EQ(program.Documents().size(), before.size() + 1);
        EXPECT_EQ(std::string(program.Documents().back()->GetTitle()), "existing.board");
        program.End();
        program.Modals().SetHandler({});
    }
}
