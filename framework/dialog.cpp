// CDialog: the dialog window built from its template (dialog units scaled by
// the template font's base units), its controls in template and tab order,
// the modal run, and the OK / Cancel handling around the data exchange.
#include "framework/dialog.h"

#include "framework/internal/ddx_failure.h"
#include "framework/internal/fonts.h"
#include "framework/internal/framework_side.h"
#include "framework/internal/fwqt.h"
#include "framework/internal/modal.h"
#include "framework/internal/screen.h"
#include "framework/internal/widgets.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QWindow>

#include <vector>

namespace fw {

// Builds a window with Qt controls from a dialog template, runs it modally and returns the result.
// DoModal creates the window, wraps every control in a CWnd kept in DialogState, centres the
// window, calls OnInitDialog and enters the modal loop. Button clicks, Escape and the close box
// all become commands sent through OnCmdMsg, and the message map leads IDOK and IDCANCEL to OnOK
// and OnCancel. These finish through EndDialog, which stores nResult and closes the window, and
// DoModal reads nResult once the loop is over.
struct DialogState {
    std::vector<std::unique_ptr<CWnd>> controls;
    int nResult = IDCANCEL;
};

namespace {

// Dialog units to pixels: a quarter of the average character width across,
// an eighth of the character height down.
struct BaseUnits {
    int x = 1;
    int y = 1;
    // Multiplies before dividing, so only the final result is cut to whole pixels. With x = 7 and
    // y = 16, a control of 50 by 14 units becomes 87 by 28 pixels; dividing 7 by 4 first would
    // give a width of only 50.
    QRect map(int left, int top, int width, int height) const {
        return QRect(left * x / 4, top * y / 8, width * x / 4, height * y / 8);
    }
};

QFont TemplateFont(const CDialogTemplate& t) {
    QFont font(ResolveFontFamily(t.fontName));
    font.setPointSize(t.pointSize);
    return font;
}

// "&Name" shows its mnemonic underlined on the desktop; here the '&' goes.
QString WithoutMnemonic(const QString& text) {
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The character after a '&' is copied unseen, so "&&" leaves one '&'. A '&' at the very
        // end has nothing to mark and is kept.
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        result += text[i];
    }
    return result;
}

QWidget* MakeControl(const CDialogItem& item, QWidget* parent, CWnd* pDialog) {
    // Upper case on both sides makes the class comparison ignore how the template spells the name.
    const QString cls = QString::fromLatin1(item.className).toUpper();
    const QString text = ToQ(item.text);
    const DWORD style = item.style;
    if (cls == QLatin1String("BUTTON")) {
        auto* button = new QPushButton(text, parent);
        // The button type is a number in the low four bits, not a flag, so it is masked out and
        // compared whole.
        button->setDefault((style & 0x0F) == BS_DEFPUSHBUTTON);
        const UINT id = static_cast<UINT>(item.id);
        // The lambda holds copies of the pointer and the id, not the item reference. With the
        // button as context object, the connection ends when the button is deleted.
        QObject::connect(button, &QPushButton::clicked, button,
                         [pDialog, id] { pDialog->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); });
        return button;
    }
    if (cls == QLatin1String("EDIT")) {
        if (style & ES_MULTILINE) {
            auto* edit = new QPlainTextEdit(parent);
            edit->setReadOnly(style & ES_READONLY);
            // Read-only, the text can still be scrolled, selected and copied
            // from the keyboard, with the caret shown.
            if (style & ES_READONLY)
                edit->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                              Qt::TextSelectableByKeyboard);
            edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            edit->setWordWrapMode(QTextOption::WordWrap);
            // The template alone decides about the scroll bar: with WS_VSCROLL it shows even when
            // the text is short.
            edit->setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn
                                                                  : Qt::ScrollBarAlwaysOff);
            edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            if (!(style & WS_BORDER))
                edit->setFrameStyle(QFrame::NoFrame);
            edit->setPlainText(text);
            return edit;
        }
        auto* edit = new QLineEdit(text, parent);
        edit->setReadOnly(style & ES_READONLY);
        edit->setFrame(style & WS_BORDER);
        if (style & ES_RIGHT)
            edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Typed or pasted, only digits get in.
        if (style & ES_NUMBER)
            edit->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[0-9]*")), edit));
        return edit;
    }
    // Whatever is neither BUTTON nor EDIT ends up as a label.
    auto* label = new QLabel(parent);
    if ((style & 0x1F) == SS_ICON) {
        label->setPixmap(LoadIcon(item.imageId).pixmap(32, 32));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    // Plain text must be set explicitly, since QLabel would otherwise guess and could render text
    // that looks like markup as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setText((style & SS_NOPREFIX) ? text : WithoutMnemonic(text));
    label->setWordWrap(true);
    // The low two bits tell the text styles apart: 0 is left, 1 centred and 2 right.
    const DWORD align = style & 0x03;
    label->setAlignment((align == 1   ? Qt::AlignHCenter
                         : align == 2 ? Qt::AlignRight
                                      : Qt::AlignLeft) |
                        Qt::AlignTop);
    return label;
}

// Centred over the owner while it is visible, else on the screen; never
// beyond the screen's edges.
void Centre(DialogWidget* dialog, QWidget* owner) {
    // The whole window, caption and borders included, is what is centred.
    // Its platform window is made now, not its native id asked for: asking
    // for that would make the owner's widgets native children too.
    dialog->createPlatformWindow();
    const QMargins margins =
        dialog->windowHandle() ? dialog->windowHandle()->frameMargins() : QMargins();
    QRect frame(QPoint(0, 0), dialog->size().grownBy(margins));
    if (owner && owner->isVisible()) {
        frame.moveCenter(owner->window()->frameGeometry().center());
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        frame.moveCenter(screen->availableGeometry().center());
    }
    dialog->move(OnScreen(dialog, frame).topLeft());
}

} // namespace

// With a CWnd attached the widget does not close itself: the command's handler decides, so an
// OnCancel override can keep the dialog open.
void DialogWidget::reject() {
    // Escape and the close box are the Cancel button's, even when it is hidden.
    if (CWnd* pDialog = CWnd::FromHandle(this))
        pDialog->OnCmdMsg(IDCANCEL, CN_COMMAND, nullptr, nullptr);
    else
        QDialog::reject();
}

} // namespace fw

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, &CDialog::OnOK)
ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd),
      m_pState(std::make_unique<fw::DialogState>()) {}

// The control wrappers go before the window, in the same order as at the end of DoModal.
CDialog::~CDialog() {
    m_pState->controls.clear();
    DestroyWindow();
}

int CDialog::DoModal() {
    const CDialogTemplate* t = fw::FindDialog(m_nIDTemplate);
    if (!t || m_hWnd)
        return -1;
    QWidget* owner =
        m_pParentWnd && m_pParentWnd->m_hWnd ? m_pParentWnd->m_hWnd : fw::ModalParent();
    auto* dialog = new fw::DialogWidget(owner);
    dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    dialog->setWindowTitle(fw::ToQ(t->caption));
    const QFont font = fw::TemplateFont(*t);
    dialog->setFont(font);
    const QFontMetrics metrics(font, dialog);
    const fw::BaseUnits units{metrics.averageCharWidth(), metrics.height()};
    dialog->setFixedSize(units.map(0, 0, t->cx, t->cy).size());
    fw::FrameworkSide::AttachWidget(*this, dialog);

    QWidget* previous = nullptr;
    QWidget* firstTabStop = nullptr;
    QString lastLabel; // the text of a static just before, which names an edit for readers
    for (const CDialogItem& item : t->items) {
        QWidget* control = fw::MakeControl(item, dialog, this);
        if (auto* edit = qobject_cast<QLineEdit*>(control); edit && !lastLabel.isEmpty())
            edit->setAccessibleName(lastLabel);
        const auto* text = qobject_cast<QLabel*>(control);
        lastLabel =
            text && text->pixmap().isNull() ? text->text().remove(QLatin1Char('&')) : QString();
        QRect geometry = units.map(item.x, item.y, item.cx, item.cy);
        // An icon takes its own size at the template's place, uncut.
        if (auto* label = qobject_cast<QLabel*>(control); label && !label->pixmap().isNull())
            geometry.setSize(label->pixmap().deviceIndependentSize().toSize());
        control->setGeometry(geometry);
        control->setVisible(item.style & WS_VISIBLE);
        control->setEnabled(!(item.style & WS_DISABLED));
        if (item.style & WS_TABSTOP) {
            control->setFocusPolicy(Qt::StrongFocus);
            if (previous)
                QWidget::setTabOrder(previous, control);
            previous = control;
            if (!firstTabStop && (item.style & WS_VISIBLE) && !(item.style & WS_DISABLED))
                firstTabStop = control;
        } else if (qobject_cast<QLabel*>(control)) {
            control->setFocusPolicy(Qt::NoFocus);
        } else {
            control->setFocusPolicy(Qt::ClickFocus);
        }
        auto pControl = std::make_unique<CWnd>();
        fw::FrameworkSide::AttachWidget(*pControl, control, item.id);
        m_pState->controls.push_back(std::move(pControl));
    }
    fw::Centre(dialog, owner);

    m_pState->nResult = IDCANCEL;
    if (OnInitDialog() && firstTabStop)
        firstTabStop->setFocus(Qt::TabFocusReason);
    fw::ModalInfo info;
    info.kind = fw::ModalKind::Dialog;
    info.templateId = m_nIDTemplate;
    info.text = t->caption;
    fw::ExecModal(dialog, info);
    const int nResult = m_pState->nResult;
    m_pState->controls.clear();
    DestroyWindow();
    return nResult;
}

// An override that gives members their starting values must do so before calling the base, or the
// controls show the old ones.
BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE))
        return; // the exchange has told the user; the dialog stays
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

// The result is stored before done(), because done() ends the modal loop and DoModal then returns
// nResult. Without a window only the result is stored.
void CDialog::EndDialog(int nResult) {
    m_pState->nResult = nResult;
    if (auto* dialog = qobject_cast<QDialog*>(m_hWnd))
        dialog->done(nResult);
}

// The exchange stops at the first failure. If the second of three fields is bad, the first member
// already has its new value and the third is untouched. Exceptions of other types pass through to
// the caller.
BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const fw::DataExchangeFailure&) {
        return FALSE;
    }
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::SetDlgItemText(int nID, const char* lpszString) {
    if (CWnd* pControl = GetDlgItem(nID))
        pControl->SetWindowText(lpszString);
}

// An unknown id gives an empty string, which the caller cannot tell from an empty control.
CString CDialog::GetDlgItemText(int nID) const {
    CWnd* pControl = GetDlgItem(nID);
    return pControl ? pControl->GetWindowText() : CString();
}
