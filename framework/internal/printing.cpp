// The printer, its two dialogs, one-page printing and the preview window.
// The dialogs are our own: Qt's page setup dialog refuses a PDF printer,
// which is all a machine without printers has, and its print dialog asks
// nested questions that a test could never answer. Every window here runs
// through ExecModal and every question is an AfxMessageBox, so the testing
// seam sees them all.
#include "framework/internal/printing.h"

#include "framework/internal/framework_side.h"
#include "framework/internal/fwqt.h"
#include "framework/internal/modal.h"
#include "framework/internal/screen.h"
#include "framework/msgbox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <array>
#include <cerrno>
#include <cstring>

namespace fw {

namespace {

// The printer's engine comes from the print plugin, which must not outlive
// the application: the printer goes when the application does, and never
// with the statics, which may go after the plugin's (an exit() from inside
// Qt leaves it be).
QPrinter*& PrinterSlot() {
    static QPrinter* printer = nullptr;
    return printer;
}

void ReleasePrinter() {
    delete PrinterSlot();
    PrinterSlot() = nullptr;
}

// Paper sizes offered where the printer does not list its own (a PDF file).
constexpr std::array kCommonPageSizes{QPageSize::A4,        QPageSize::Letter, QPageSize::Legal,
                                      QPageSize::A3,        QPageSize::A5,     QPageSize::B5,
                                      QPageSize::Executive, QPageSize::Tabloid};

// Relative file names and the proposed one live in the user's documents.
QDir OutputFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? QDir(documents) : QDir::home();
}

QString ProposedOutputFile(const QPrinter& printer) {
    QString name = printer.docName().trimmed();
    if (name.isEmpty())
        name = QCoreApplication::applicationName();
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return OutputFolder().filePath(name + QStringLiteral(".pdf"));
}

fw::ModalInfo WindowInfo(fw::ModalKind kind, const QWidget& window) {
    fw::ModalInfo info;
    info.kind = kind;
    info.text = window.windowTitle().toStdString();
    return info;
}

// Where the output goes: one of the installed printers, or a PDF file.
class DestinationBox : public QGroupBox {
public:
    DestinationBox(QWidget* parent, const QPrinter& printer)
        : QGroupBox(QStringLiteral("Printer"), parent), m_target(new QComboBox(this)),
          m_file(new QLineEdit(this)),
          m_browse(new QPushButton(QStringLiteral("&Browse..."), this)) {
        m_target->setObjectName(QStringLiteral("printer"));
        m_file->setObjectName(QStringLiteral("fileName"));
        m_browse->setObjectName(QStringLiteral("browse"));
        for (const QString& name : QPrinterInfo::availablePrinterNames())
            m_target->addItem(name, name);
        m_target->addItem(QStringLiteral("Print to File (PDF)"), QString());
        const bool toPdf = printer.outputFormat() == QPrinter::PdfFormat;
        const int current =
            toPdf ? m_target->count() - 1 : m_target->findData(printer.printerName());
        m_target->setCurrentIndex(current < 0 ? 0 : current);
        m_file->setText(printer.outputFileName().isEmpty() ? ProposedOutputFile(printer)
                                                           : printer.outputFileName());

        auto* fileRow = new QHBoxLayout;
        fileRow->addWidget(m_file, 1);
        fileRow->addWidget(m_browse);
        auto* form = new QFormLayout(this);
        form->addRow(QStringLiteral("&Name:"), m_target);
        // A row of two widgets gets no buddy of its own: Alt+F goes to the name.
        auto* fileLabel = new QLabel(QStringLiteral("&File:"), this);
        fileLabel->setBuddy(m_file);
        form->addRow(fileLabel, fileRow);
        connect(m_target, &QComboBox::currentIndexChanged, this, [this] { enableFile(); });
        connect(m_browse, &QPushButton::clicked, this, [this] { browse(); });
        enableFile();
    }

    QComboBox* target() const { return m_target; }
    bool toFile() const { return m_target->currentData().toString().isEmpty(); }
    QString printerName() const { return m_target->currentData().toString(); }
    QString fileName() const {
        const QString name = m_file->text().trimmed();
        return name.isEmpty() ? name : QDir::cleanPath(OutputFolder().absoluteFilePath(name));
    }

    void apply(QPrinter& printer) const {
        if (toFile()) {
            // The name first: an empty name would switch the format back.
            printer.setOutputFileName(fileName());
            printer.setOutputFormat(QPrinter::PdfFormat);
        } else {
            printer.setOutputFileName(QString());
            printer.setOutputFormat(QPrinter::NativeFormat);
            printer.setPrinterName(printerName());
        }
    }

    // Whether the chosen file may be written; asks before replacing one.
    bool confirmOutput() {
        if (!toFile())
            return true;
        const QString name = fileName();
        const QFileInfo info(name);
        QString problem;
        if (name.isEmpty())
            problem = QStringLiteral("Enter the name of the file to print to.");
        else if (info.isDir())
            problem = QStringLiteral("%1 is a folder.").arg(name);
        else if (!info.absoluteDir().exists())
            problem = QStringLiteral("The folder %1 does not exist.").arg(info.absolutePath());
        else if (IsNoRegularFile(name))
            problem = NotARegularFile(name);
        if (!problem.isEmpty()) {
            AfxMessageBox(fw::FromQ(problem).c_str(), MB_OK | MB_ICONWARNING);
            m_file->setFocus();
            return false;
        }
        const QString replace = QStringLiteral("%1 already exists.\nDo you want to replace it?");
        if (info.exists() && AfxMessageBox(fw::FromQ(replace.arg(name)).c_str(),
                                           MB_YESNO | MB_ICONWARNING) != IDYES) {
            m_file->setFocus();
            return false;
        }
        return true;
    }

private:
    void enableFile() {
        m_file->setEnabled(toFile());
        m_browse->setEnabled(toFile());
    }

    void browse() {
        QFileDialog dialog(window(), QStringLiteral("Print to File"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        UseDesktopDialogUnlessScripted(dialog);
        // Replacing is asked once, when printing starts.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setNameFilter(QStringLiteral("PDF files (*.pdf)"));
        dialog.setDefaultSuffix(QStringLiteral("pdf"));
        dialog.selectFile(fileName());
        if (ExecModal(&dialog, WindowInfo(fw::ModalKind::FileDialog, dialog)) ==
                QDialog::Accepted &&
            !dialog.selectedFiles().isEmpty())
            m_file->setText(dialog.selectedFiles().constFirst());
    }

    QComboBox* m_target;
    QLineEdit* m_file;
    QPushButton* m_browse;
};

QDialogButtonBox* AddOkCancel(QDialog* dialog, QVBoxLayout* layout) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
    return buttons;
}

class PrintSetupWindow : public QDialog {
public:
    PrintSetupWindow(QWidget* parent, const QPrinter& printer)
        : QDialog(parent), m_destination(new DestinationBox(this, printer)),
          m_size(new QComboBox(this)), m_portrait(new QRadioButton(QStringLiteral("P&ortrait"))),
          m_landscape(new QRadioButton(QStringLiteral("L&andscape"))) {
        setWindowTitle(QStringLiteral("Print Setup"));
        m_size->setObjectName(QStringLiteral("paperSize"));
        m_portrait->setObjectName(QStringLiteral("portrait"));
        m_landscape->setObjectName(QStringLiteral("landscape"));
        const bool landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
        (landscape ? m_landscape : m_portrait)->setChecked(true);

        auto* paper = new QGroupBox(QStringLiteral("Paper"), this);
        (new QFormLayout(paper))->addRow(QStringLiteral("Si&ze:"), m_size);
        auto* orientation = new QGroupBox(QStringLiteral("Orientation"), this);
        auto* orientationLayout = new QVBoxLayout(orientation);
        orientationLayout->addWidget(m_portrait);
        orientationLayout->addWidget(m_landscape);
        auto* row = new QHBoxLayout;
        row->addWidget(paper, 1);
        row->addWidget(orientation);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_destination);
        layout->addLayout(row);
        AddOkCancel(this, layout);

        listSizes(printer.pageLayout().pageSize().id());
        connect(m_destination->target(), &QComboBox::currentIndexChanged, this, [this] {
            listSizes(static_cast<QPageSize::PageSizeId>(m_size->currentData().toInt()));
        });
    }

    void apply(QPrinter& printer) const {
        m_destination->apply(printer);
        printer.setPageSize(
            QPageSize(static_cast<QPageSize::PageSizeId>(m_size->currentData().toInt())));
        printer.setPageOrientation(m_landscape->isChecked() ? QPageLayout::Landscape
                                                            : QPageLayout::Portrait);
    }

private:
    // The sizes the chosen printer has, keeping the current one where it can.
    void listSizes(QPageSize::PageSizeId current) {
        QList<QPageSize> sizes;
        if (!m_destination->toFile())
            sizes = QPrinterInfo::printerInfo(m_destination->printerName()).supportedPageSizes();
        if (sizes.isEmpty()) {
            for (const QPageSize::PageSizeId id : kCommonPageSizes)
                sizes.append(QPageSize(id));
        }
        m_size->clear();
        for (const QPageSize& size : sizes)
            m_size->addItem(size.name(), static_cast<int>(size.id()));
        const int index = m_size->findData(static_cast<int>(current));
        m_size->setCurrentIndex(index < 0 ? 0 : index);
    }

    DestinationBox* m_destination;
    QComboBox* m_size;
    QRadioButton* m_portrait;
    QRadioButton* m_landscape;
};

class PrintWindow : public QDialog {
public:
    PrintWindow(QWidget* parent, const QPrinter& printer)
        : QDialog(parent), m_destination(new DestinationBox(this, printer)),
          m_copies(new QSpinBox(this)) {
        setWindowTitle(QStringLiteral("Print"));
        m_copies->setObjectName(QStringLiteral("copies"));
        m_copies->setRange(1, 999);
        m_copies->setValue(printer.copyCount());
        auto* copies = new QGroupBox(QStringLiteral("Copies"), this);
        (new QFormLayout(copies))->addRow(QStringLiteral("Number of &copies:"), m_copies);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_destination);
        layout->addWidget(copies);
        AddOkCancel(this, layout);
    }

    void accept() override {
        if (m_destination->confirmOutput())
            QDialog::accept();
    }

    void apply(QPrinter& printer) const {
        m_destination->apply(printer);
        printer.setCopyCount(m_copies->value());
    }

private:
    DestinationBox* m_destination;
    QSpinBox* m_copies;
};

// Runs a settings window on the printer, which changes only on OK.
template <class Window> bool RunPrinterDialog(QWidget* parent, fw::ModalKind kind) {
    QPrinter& printer = Printer();
    Window dialog(parent, printer);
    if (ExecModal(&dialog, WindowInfo(kind, dialog)) != QDialog::Accepted)
        return false;
    dialog.apply(printer);
    return true;
}

// Pages on device, each drawn by render on a fresh printing context.
bool RenderPages(QPagedPaintDevice& device, const PageRenderer& render, int pages) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const CRect rectDraw(0, 0, device.width(), device.height());
    for (int page = 0; page < pages; ++page) {
        if (page > 0 && !device.newPage())
            return false; // the painter ends as it goes
        CDC dc =
            FrameworkSide::PainterDC(&painter, device.logicalDpiX(), device.logicalDpiY(), true);
        render(dc, rectDraw);
    }
    return painter.end();
}

// A PDF file is written beside its name and takes the name only once it is
// complete and on the disk: the PDF engine does not report failed writes, the
// file does, and a failure leaves what had the name as it was.
// why: the file's name and the reason, when it fails. A write cut short by
// a file size limit leaves the file without an error of its own: errno,
// cleared before and read at the failure, tells then.
bool PrintToFile(const QPrinter& printer, const PageRenderer& render, int pages, QString& why) {
    QSaveFile file(printer.outputFileName());
    errno = 0;
    const auto fail = [&file, &why] {
        const int nErrno = errno;
        QString reason = file.errorString();
        if (file.error() == QFileDevice::NoError || reason == QFile().errorString())
            reason = nErrno != 0 ? QString::fromLocal8Bit(std::strerror(nErrno))
                                 : QStringLiteral("the page could not be drawn");
        why = QStringLiteral("%1: %2").arg(file.fileName(), reason);
        file.cancelWriting();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return fail();
    QPdfWriter writer(&file);
    writer.setPdfVersion(printer.pdfVersion());
    writer.setResolution(printer.resolution());
    writer.setPageLayout(printer.pageLayout());
    writer.setTitle(printer.docName());
    writer.setCreator(printer.creator());
    // commit() overlooks what its own flush of the buffer fails to write; a
    // file never committed is discarded.
    if (!RenderPages(writer, render, pages) || !file.flush() || !file.commit())
        return fail();
    return true;
}

} // namespace

QPrinter& Printer() {
    QPrinter*& printer = PrinterSlot();
    if (!printer) {
        printer = new QPrinter(QPrinter::HighResolution);
        if (QPrinterInfo::availablePrinterNames().isEmpty())
            printer->setOutputFormat(QPrinter::PdfFormat);
        qAddPostRoutine(ReleasePrinter);
    }
    return *printer;
}

bool PrintSetupDialog(QWidget* parent) {
    return RunPrinterDialog<PrintSetupWindow>(parent, fw::ModalKind::PageSetup);
}

bool PrintDialog(QWidget* parent) {
    return RunPrinterDialog<PrintWindow>(parent, fw::ModalKind::PrintDialog);
}

bool PrintPage(const PageRenderer& render, QString* pWhy) {
    QPrinter& printer = Printer();
    // A PDF file has no copies of its own: each copy is a page of it.
    const int pages = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
    QString why;
    bool bPrinted = false;
    if (printer.outputFormat() == QPrinter::PdfFormat)
        bPrinted = PrintToFile(printer, render, pages, why);
    else if (!(bPrinted = RenderPages(printer, render, pages)))
        why = QStringLiteral("%1: the printer did not take the page").arg(printer.printerName());
    if (pWhy)
        *pWhy = why;
    return bPrinted;
}

void PrintPreview(QWidget* parent, const PageRenderer& render) {
    QDialog window(parent);
    window.setWindowTitle(QStringLiteral("Print Preview"));
    auto* preview = new QPrintPreviewWidget(&Printer(), &window);
    preview->setObjectName(QStringLiteral("preview"));
    QObject::connect(preview, &QPrintPreviewWidget::paintRequested, &window,
                     [&render](QPrinter* target) { RenderPages(*target, render, 1); });

    auto* zoomIn = new QPushButton(QStringLiteral("Zoom &In"), &window);
    auto* zoomOut = new QPushButton(QStringLiteral("Zoom &Out"), &window);
    auto* close = new QPushButton(QStringLiteral("&Close"), &window);
    close->setObjectName(QStringLiteral("close"));
    close->setStatusTip(CommandPrompt(AFX_IDS_PREVIEW_CLOSE));
    close->setToolTip(CommandTip(AFX_IDS_PREVIEW_CLOSE));
    QObject::connect(zoomIn, &QPushButton::clicked, preview, [preview] { preview->zoomIn(); });
    QObject::connect(zoomOut, &QPushButton::clicked, preview, [preview] { preview->zoomOut(); });
    QObject::connect(close, &QPushButton::clicked, &window, &QDialog::accept);

    auto* bar = new QHBoxLayout;
    bar->addWidget(zoomIn);
    bar->addWidget(zoomOut);
    bar->addStretch(1);
    bar->addWidget(close);
    auto* layout = new QVBoxLayout(&window);
    layout->addLayout(bar);
    layout->addWidget(preview, 1);
    preview->setAccessibleName(QStringLiteral("Page preview"));
    window.resize(parent ? parent->window()->size() : QSize(800, 900));
    FitToScreen(&window);
    // The keyboard starts on Close, so that a reader hears a named button.
    close->setFocus(Qt::OtherFocusReason);
    ExecModal(&window, WindowInfo(fw::ModalKind::PrintPreview, window));
}

} // namespace fw
