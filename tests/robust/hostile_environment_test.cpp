// The program where the machine works against it: a disk that fills while a
// page is printed to a PDF file, file names written as markup, and targets
// that are no regular file. A failed print is told with the file and the
// reason and leaves the file that had the name as it was; a name is shown as
// the letters it has, never as markup; a FIFO or a device is never replaced.
#include "res/resource.h"
#include "tests/support/input.h"
#include "tests/support/program.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

const QByteArray kOldPage = "the page printed before, which must stay";

// ------------------------------------------------------------ failing disks

// Writes past the first bytes of any file fail (EFBIG), as on a disk that
// has just that much room left; needs no privileges.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t nBytes) {
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_previous);
        const rlimit limit{nBytes, m_previous.rlim_max};
        m_bArmed = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool IsArmed() const { return m_bArmed; }

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = SIG_DFL;
    bool m_bArmed = false;
};

// A small file system of its own, seen through /proc/<pid>/root of a child
// that mounted it in a mount namespace of its own, so nothing stays mounted
// after the test. Needs root or unprivileged user namespaces.
class SmallFileSystem {
public:
    SmallFileSystem() {
        QStringList args{QStringLiteral("--mount"), QStringLiteral("--propagation"),
                         QStringLiteral("private")};
        if (::geteuid() != 0)
            args << QStringLiteral("--map-root-user");
        args << QStringLiteral("--") << QStringLiteral("sh") << QStringLiteral("-c")
             << QStringLiteral("mount -t tmpfs -o size=128k,mode=0777 velmar-test \"$0\" && "
                               "echo mounted && exec sleep 120")
             << m_mountPoint.path();
        m_child.start(QStringLiteral("unshare"), args);
        QByteArray said;
        while (m_child.waitForReadyRead(10'000)) {
            said += m_child.readAllStandardOutput();
            if (said.contains("mounted"))
                break;
        }
        if (said.contains("mounted"))
            m_path = QStringLiteral("/proc/%1/root%2")
                         .arg(m_child.processId())
                         .arg(QDir(m_mountPoint.path()).canonicalPath());
        else
            m_why = m_child.readAllStandardError().trimmed().toStdString();
    }
    ~SmallFileSystem() {
        m_child.kill();
        m_child.waitForFinished();
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    const QString& Path() const { return m_path; } // empty when it could not be made
    const std::string& Why() const { return m_why; }

    // Fills what room is left with a file of its own.
    void Fill() const {
        QFile filler(m_path + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }

private:
    QTemporaryDir m_mountPoint;
    QProcess m_child;
    QString m_path;
    std::string m_why;
};

// ------------------------------------------------------------ printing

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(cannot be read)");
}

void WriteFile(const QString& path, const QByteArray& contents) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(contents), contents.size());
}

// The print dialog sends the page to a PDF file; replacing it is confirmed.
bool PrintTo(const QString& target, const fw::ModalInfo& info) {
    switch (info.kind) {
    case fw::ModalKind::PrintDialog: {
        auto* printer = info.widget->findChild<QComboBox*>(QStringLiteral("printer"));
        auto* file = info.widget->findChild<QLineEdit*>(QStringLiteral("fileName"));
        EXPECT_TRUE(printer != nullptr && file != nullptr);
        if (printer == nullptr || file == nullptr)
            return false;
        printer->setCurrentIndex(printer->count() - 1); // Print to File (PDF)
        file->setText(target);
        return PressButton(info.widget, "OK");
    }
    case fw::ModalKind::MessageBox:
        return PressButton(info.widget, (info.type & 0x0F) == MB_YESNO ? "Yes" : "OK");
    default:
        return false;
    }
}

// "Failed to print the document." with the file and the reason below it.
void ExpectPrintFailure(const std::vector<std::string>& messages, const QString& target,
                        const std::string& reason) {
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(),
              "Failed to print the document.\n" + target.toStdString() + ": " + reason);
}

// Prints a new board to target, the printing wrapped in fail(); returns the
// messages it showed.
template <typename Fail> std::vector<std::string> PrintToFile(const QString& target, Fail fail) {
    Program program;
    program.SetNextSize(8);
    if (!program.Start()) {
        ADD_FAILURE() << "the program did not start";
        return {};
    }
    program.Modals().ForgetLog();
    program.Modals().SetHandler(
        [&target](const fw::ModalInfo& info) { return PrintTo(target, info); });
    fail([&program] { program.Command(ID_FILE_PRINT); });
    return program.Modals().MessageTexts();
}

// Prints the board over an older page in folder while fail() keeps the
// disk from taking the new one: the failure is told, the older page stays,
// and nothing else is left in the folder.
template <typename Fail>
void PrintOnAFailingDisk(const QString& folder, const std::string& reason, Fail fail) {
    const QString target = folder + QStringLiteral("/page.pdf");
    WriteFile(target, kOldPage);
    ExpectPrintFailure(PrintToFile(target, fail), target, reason);
    EXPECT_EQ(Contents(target), kOldPage);
    QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    left.removeAll(QStringLiteral("filler"));
    EXPECT_EQ(left, QStringList{QStringLiteral("page.pdf")});
}

// ------------------------------------------------------------ markup in names

// A name that Qt would take for markup: big red letters and a live link
// (no slash: it is one file's name; no quotes, which the file dialog reads
// as marks around several names).
const QString kMarkup =
    QStringLiteral("<font size=7 color=red>DISK ERASED<a href=x.invalid>Click here");

// What a message box showed: its text and whether it painted anything red.
struct Shown {
    std::string text;
    bool bPlain = false;
    bool bRed = false;
};

Shown Look(const fw::ModalInfo& info) {
    Shown shown;
    auto* label = info.widget->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    EXPECT_NE(label, nullptr) << "a message box without its text label";
    if (label == nullptr)
        return shown;
    shown.text = label->text().toStdString();
    shown.bPlain = label->textFormat() == Qt::PlainText;
    // The text alone: the box's icon may be red.
    const QImage image = label->grab().toImage();
    for (int y = 0; y < image.height() && !shown.bRed; ++y)
        for (int x = 0; x < image.width() && !shown.bRed; ++x) {
            const QColor c = image.pixelColor(x, y);
            shown.bRed = c.red() > 200 && c.green() < 80 && c.blue() < 80;
        }
    return shown;
}

void ExpectShownLiterally(const Shown& shown, const std::string& text) {
    EXPECT_EQ(shown.text, text);
    EXPECT_TRUE(shown.bPlain) << "the text may be read as markup";
    EXPECT_FALSE(shown.bRed) << "the name's markup was painted";
}

} // namespace

TEST(FullDisk, PrintingToPdfPastAFileSizeLimitFailsAndKeepsTheOldFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    PrintOnAFailingDisk(folder.path(), "File too large", [](const auto& print) {
        const FileSizeLimit limit(1024);
        ASSERT_TRUE(limit.IsArmed());
        print();
    });
}

TEST(FullDisk, PrintingToPdfOnAFullFileSystemFailsAndKeepsTheOldFile) {
    const SmallFileSystem disk;
    if (disk.Path().isEmpty())
        GTEST_SKIP() << "no file system of its own can be mounted here: " << disk.Why();
    PrintOnAFailingDisk(disk.Path(), "No space left on device", [&disk](const auto& print) {
        disk.Fill();
        print();
    });
}

TEST(FullDisk, PrintingToANameTooLongForItsFolderTellsWhy) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString target = folder.filePath(QString(300, QLatin1Char('n')) + QStringLiteral(".pdf"));
    ExpectPrintFailure(PrintToFile(target, [](const auto& print) { print(); }), target,
                       "File name too long");
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

// ------------------------------------------------------------ special targets

// What a name in the file system is, without following a symlink.
mode_t TypeOf(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

// Saves the board (Save As) or prints it to a PDF file (File > Print) at
// target, answering "replace?" with Yes and any other message with OK; a
// print dialog that stays open is cancelled.
void WriteTo(Program& program, UINT nCommand, const QString& target) {
    program.Modals().ForgetLog();
    program.Modals().SetHandler([&target](const fw::ModalInfo& info) {
        switch (info.kind) {
        case fw::ModalKind::FileDialog: {
            auto* dialog = qobject_cast<QFileDialog*>(info.widget);
            dialog->selectFile(target);
            static_cast<QDialog*>(dialog)->accept();
            return true;
        }
        case fw::ModalKind::PrintDialog:
            PrintTo(target, info);
            if (info.widget->isVisible())
                PressButton(info.widget, "Cancel");
            return true;
        case fw::ModalKind::MessageBox:
            return PressButton(info.widget, (info.type & 0x0F) == MB_YESNO ? "Yes" : "OK");
        default:
            return false;
        }
    });
    program.Command(nCommand);
}

// A FIFO, a device node, or a symlink to either, as the target of Save As
// or Print to File: refused with a message that names it, and left as it was.
TEST(SpecialTargets, SaveAsAndPrintToFileRefuseWhatIsNoRegularFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString fifo = folder.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString link = folder.filePath(QStringLiteral("link-to-fifo"));
    ASSERT_TRUE(QFile::link(fifo, link));
    std::vector<QString> targets{fifo, link};
    // A node of its own, as /dev/null is: made only where mknod is allowed.
    const QString device = folder.filePath(QStringLiteral("null"));
    if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0)
        targets.push_back(device);
    else
        std::fprintf(stderr, "no device node here (not root): only FIFOs are tried\n");

    Program program;
    program.SetNextSize(8);
    ASSERT_TRUE(program.Start());
    for (const QString& target : targets) {
        const mode_t type = TypeOf(target);
        for (const UINT nCommand : {UINT{ID_FILE_SAVE_AS}, UINT{ID_FILE_PRINT}}) {
            SCOPED_TRACE(target.toStdString() +
                         (nCommand == ID_FILE_SAVE_AS ? " by Save As" : " by Print"));
            WriteTo(program, nCommand, target);
            const std::vector<std::string> messages = program.Modals().MessageTexts();
            const std::string refusal =
                "Cannot write to " + target.toStdString() + ": it is not a regular file.";
            EXPECT_NE(std::find(messages.begin(), messages.end(), refusal), messages.end())
                << "messages: " << ::testing::PrintToString(messages);
            EXPECT_EQ(TypeOf(target), type) << "the target was replaced";
        }
    }
    // Nothing was written beside them either.
    EXPECT_EQ(QDir(folder.path())
                  .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                  .size(),
              static_cast<qsizetype>(targets.size()));
}

// A symlink to a regular file is a regular file to write: the file it points
// to gets the board, and the link stays a link.
TEST(SpecialTargets, SaveAsAndPrintToFileWriteThroughASymlink) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("file"));
    const QString link = folder.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(file, link));
    Program program;
    program.SetNextSize(8);
    ASSERT_TRUE(program.Start());
    for (const UINT nCommand : {UINT{ID_FILE_SAVE_AS}, UINT{ID_FILE_PRINT}}) {
        SCOPED_TRACE(nCommand == ID_FILE_SAVE_AS ? "Save As" : "Print");
        WriteFile(file, kOldPage);
        WriteTo(program, nCommand, link);
        EXPECT_EQ(TypeOf(link), S_IFLNK);
        const QByteArray written = Contents(file);
        EXPECT_NE(written, kOldPage) << "the file behind the link was not written";
        if (nCommand == ID_FILE_PRINT) {
            EXPECT_TRUE(written.startsWith("%PDF")) << written.left(16).toStdString();
        }
    }
}

TEST(MarkupInNames, CannotOpenFileNamesTheFileLiterally) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(kMarkup);
    std::optional<Shown> shown;
    Program program;
    program.SetNextSize(8);
    program.Modals().SetHandler([&shown](const fw::ModalInfo& info) {
        if (info.kind != fw::ModalKind::MessageBox)
            return false;
        shown = Look(info);
        return PressButton(info.widget, "OK");
    });
    EXPECT_FALSE(program.Start({path.toStdString()}));
    ASSERT_TRUE(shown.has_value());
    ExpectShownLiterally(*shown, "Cannot open file " + path.toStdString() + ".");
}

TEST(MarkupInNames, TheReplaceQuestionsNameTheFileLiterally) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(kMarkup);
    WriteFile(path, kOldPage);
    Program program;
    program.SetNextSize(8);
    ASSERT_TRUE(program.Start());

    std::optional<Shown> shown;
    int nFileDialogs = 0;
    program.Modals().SetHandler([&](const fw::ModalInfo& info) {
        switch (info.kind) {
        case fw::ModalKind::FileDialog:
            if (auto* dialog = qobject_cast<QFileDialog*>(info.widget); ++nFileDialogs == 1) {
                dialog->selectFile(path);
                static_cast<QDialog*>(dialog)->accept();
            } else {
                dialog->reject();
            }
            return true;
        case fw::ModalKind::PrintDialog:
            // OK asks; the answer No keeps the dialog open, and Cancel ends it.
            info.widget->findChild<QLineEdit*>(QStringLiteral("fileName"))->setText(path);
            PressButton(info.widget, "OK");
            return PressButton(info.widget, "Cancel");
        case fw::ModalKind::MessageBox:
            shown = Look(info);
            return PressButton(info.widget, "No");
        default:
            return false;
        }
    });
    program.Command(ID_FILE_SAVE_AS);
    ASSERT_TRUE(shown.has_value()) << "Save As asked nothing";
    ExpectShownLiterally(*shown,
                         kMarkup.toStdString() + " already exists.\nDo you want to replace it?");

    shown.reset();
    program.Command(ID_FILE_PRINT);
    ASSERT_TRUE(shown.has_value()) << "printing asked nothing";
    ExpectShownLiterally(*shown,
                         path.toStdString() + " already exists.\nDo you want to replace it?");
    EXPECT_EQ(Contents(path), kOldPage);
}

TEST(EmptyName, IsNamedAsTheEmptyName) {
    Program program;
    program.SetNextSize(8);
    program.Modals().SetHandler([](const fw::ModalInfo& info) {
        return info.kind == fw::ModalKind::MessageBox && PressButton(info.widget, "OK");
    });
    EXPECT_FALSE(program.Start({""}));
    EXPECT_EQ(program.Modals().MessageTexts(), std::vector<std::string>{"Cannot open file \"\"."});
}
