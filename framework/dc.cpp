// The device context on a QPainter. Logical coordinates are turned into the
// device's pixels here, with integer rounding, so that the screen, the printer
// and print preview all see the same layout; the painter itself keeps no
// transform of ours.
//
// Rounding: every conversion between logical and device units rounds half
// away from zero, on 64-bit intermediates.
// Pens: width in logical units, at least one device pixel; wide lines end in
// round caps and meet in round joins, so the ends of crossing lines close.
// Fonts: a positive height is the cell height (ascent plus descent), a
// negative one the em height, both in logical units at selection time.
#include "framework/dc.h"

#include "framework/internal/fonts.h"
#include "framework/internal/framework_side.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPen>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

namespace {

// a * b / c rounded half away from zero; c > 0.
LONG MulDivRound(LONG a, LONG b, LONG c) {
    const std::int64_t product = std::int64_t{a} * b;
    const std::int64_t half = c / 2;
    const std::int64_t result = (product >= 0 ? product + half : product - half) / c;
    return static_cast<LONG>(std::clamp<std::int64_t>(result, std::numeric_limits<LONG>::min(),
                                                      std::numeric_limits<LONG>::max()));
}

QColor ToQColor(COLORREF color) {
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

void CopyFaceName(char (&target)[LF_FACESIZE], const QByteArray& name) {
    const auto length = std::min<qsizetype>(name.size(), LF_FACESIZE - 1);
    std::memcpy(target, name.constData(), static_cast<std::size_t>(length));
    target[length] = '\0';
}

constexpr int kUnitsPerInchLoEnglish = 100;

} // namespace

// ---------------------------------------------------------------- CPen

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor) {
    CreatePen(nPenStyle, nWidth, crColor);
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
    if (nPenStyle != PS_SOLID)
        return FALSE;
    m_bCreated = true;
    m_nStyle = nPenStyle;
    m_nWidth = std::max(0, nWidth);
    m_crColor = crColor;
    return TRUE;
}

void CPen::DeleteObject() {
    m_bCreated = false;
}

// ---------------------------------------------------------------- CFont

BOOL CFont::CreateFontIndirect(const LOGFONT* pLogFont) {
    if (pLogFont == nullptr)
        return FALSE;
    m_logFont = *pLogFont;
    m_logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
    m_bCreated = true;
    return TRUE;
}

int CFont::GetLogFont(LOGFONT* pLogFont) const {
    if (!m_bCreated || pLogFont == nullptr)
        return 0;
    *pLogFont = m_logFont;
    return static_cast<int>(sizeof(LOGFONT));
}

void CFont::DeleteObject() {
    m_bCreated = false;
}

// ---------------------------------------------------------------- CDC

// The context copies what it draws with when a pen or font is selected, so a
// caller's object deleted while still selected changes nothing here: the
// context never reads a caller's object after selecting it.
struct CDC::Impl {
    QPainter* painter;
    int dpiX;
    int dpiY;
    bool printing;
    int mapMode = MM_TEXT;

    CPen stockPen{PS_SOLID, 0, RGB(0, 0, 0)};
    CFont stockFont;
    CPen* selectedPen = &stockPen;
    CFont* selectedFont = &stockFont;
    int penWidth = 0; // logical units
    COLORREF penColor = RGB(0, 0, 0);
    LOGFONT fontDescription{}; // of the selected font, as selected
    CFont currentFont;         // what GetCurrentFont hands out: a copy of that description
    QFont font;                // the selected font realised for the device and mapping mode

    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    CPoint position;

    Impl(QPainter* p, int x, int y, bool bPrinting)
        : painter(p), dpiX(std::max(1, x)), dpiY(std::max(1, y)), printing(bPrinting) {}

    bool loEnglish() const { return mapMode == MM_LOENGLISH; }

    CPoint toDevice(CPoint pt) const {
        if (!loEnglish())
            return pt;
        return {MulDivRound(pt.x, dpiX, kUnitsPerInchLoEnglish),
                MulDivRound(-pt.y, dpiY, kUnitsPerInchLoEnglish)};
    }
    CPoint toLogical(CPoint pt) const {
        if (!loEnglish())
            return pt;
        return {MulDivRound(pt.x, kUnitsPerInchLoEnglish, dpiX),
                -MulDivRound(pt.y, kUnitsPerInchLoEnglish, dpiY)};
    }
    // Extents have no sign: device sizes turned into logical ones.
    CSize toLogicalSize(int cx, int cy) const {
        if (!loEnglish())
            return {cx, cy};
        return {MulDivRound(cx, kUnitsPerInchLoEnglish, dpiX),
                MulDivRound(cy, kUnitsPerInchLoEnglish, dpiY)};
    }
    // Logical heights in device pixels, kept fractional for font sizing.
    double heightToDevice(LONG height) const {
        return loEnglish() ? double(height) * dpiY / kUnitsPerInchLoEnglish : double(height);
    }

    // The device's default font: the application's GUI font, described in
    // the current logical units by its em height.
    void describeStockFont() {
        const QFont gui = QGuiApplication::font();
        const QFontInfo info(gui);
        const double points = gui.pointSizeF() > 0 ? gui.pointSizeF() : gui.pixelSize() * 0.75;
        const int unitsPerInch = loEnglish() ? kUnitsPerInchLoEnglish : dpiY;
        LOGFONT lf;
        lf.lfHeight = -std::max(1L, std::lround(points * unitsPerInch / 72.0));
        lf.lfWeight = static_cast<LONG>(gui.weight());
        lf.lfItalic = gui.italic() ? 1 : 0;
        lf.lfUnderline = gui.underline() ? 1 : 0;
        lf.lfStrikeOut = gui.strikeOut() ? 1 : 0;
        lf.lfPitchAndFamily = info.fixedPitch() ? FIXED_PITCH : VARIABLE_PITCH;
        CopyFaceName(lf.lfFaceName, info.family().toUtf8());
        stockFont.CreateFontIndirect(&lf);
    }

    QFont realize(const LOGFONT& lf) const {
        QFont result = QGuiApplication::font();
        const QString family = fw::ResolveFontFamily(lf.lfFaceName);
        if (!family.isEmpty())
            result.setFamily(family);
        switch (lf.lfPitchAndFamily & 0xF0) {
        case FF_ROMAN:
            result.setStyleHint(QFont::Serif);
            break;
        case FF_SWISS:
            result.setStyleHint(QFont::SansSerif);
            break;
        default:
            break;
        }
        result.setFixedPitch((lf.lfPitchAndFamily & 0x03) == FIXED_PITCH);
        result.setWeight(lf.lfWeight <= 0
                             ? QFont::Normal
                             : static_cast<QFont::Weight>(std::clamp<LONG>(lf.lfWeight, 1, 1000)));
        result.setItalic(lf.lfItalic != 0);
        result.setUnderline(lf.lfUnderline != 0);
        result.setStrikeOut(lf.lfStrikeOut != 0);

        LONG height = lf.lfHeight;
        if (height == 0) {
            LOGFONT stock;
            stockFont.GetLogFont(&stock);
            height = stock.lfHeight;
        }
        const double deviceHeight = heightToDevice(std::abs(height));
        if (height > 0) {
            // A cell height: find the em size whose ascent plus descent fills
            // it, measured on a large size where hinting does not distort.
            constexpr int kProbe = 1000;
            result.setPixelSize(kProbe);
            const QFontMetricsF probe(result, painter->device());
            const double cell = probe.ascent() + probe.descent();
            const double em = cell > 0 ? deviceHeight * kProbe / cell : deviceHeight;
            result.setPixelSize(std::max(1, static_cast<int>(std::lround(em))));
        } else {
            result.setPixelSize(std::max(1, static_cast<int>(std::lround(deviceHeight))));
        }
        return result;
    }

    void selectFont(CFont* pFont) {
        selectedFont = pFont;
        pFont->GetLogFont(&fontDescription);
        currentFont.CreateFontIndirect(&fontDescription);
        font = realize(fontDescription);
    }

    QFontMetrics metrics() const { return QFontMetrics(font, painter->device()); }
};

CDC::CDC(std::unique_ptr<Impl> pImpl) : m_pImpl(std::move(pImpl)) {
    m_pImpl->describeStockFont();
    m_pImpl->selectFont(&m_pImpl->stockFont);
    // Lines and fills land on whole pixels; text keeps its smoothing.
    m_pImpl->painter->setRenderHint(QPainter::Antialiasing, false);
    m_pImpl->painter->setRenderHint(QPainter::TextAntialiasing, true);
}

CDC fw::FrameworkSide::PainterDC(QPainter* pPainter, int nDpiX, int nDpiY, bool bPrinting) {
    return CDC(std::make_unique<CDC::Impl>(pPainter, nDpiX, nDpiY, bPrinting));
}

CDC::~CDC() = default;

int CDC::SetMapMode(int nMapMode) {
    if (nMapMode != MM_TEXT && nMapMode != MM_LOENGLISH)
        return 0;
    const int previous = m_pImpl->mapMode;
    m_pImpl->mapMode = nMapMode;
    // Logical font heights mean other device sizes now.
    m_pImpl->describeStockFont();
    if (m_pImpl->selectedFont == &m_pImpl->stockFont)
        m_pImpl->selectFont(&m_pImpl->stockFont);
    else
        m_pImpl->font = m_pImpl->realize(m_pImpl->fontDescription);
    return previous;
}

int CDC::GetMapMode() const {
    return m_pImpl->mapMode;
}

BOOL CDC::IsPrinting() const {
    return m_pImpl->printing ? TRUE : FALSE;
}

void CDC::DPtoLP(CPoint* pPoints, int nCount) const {
    for (int i = 0; i < nCount; ++i)
        pPoints[i] = m_pImpl->toLogical(pPoints[i]);
}

void CDC::LPtoDP(CPoint* pPoints, int nCount) const {
    for (int i = 0; i < nCount; ++i)
        pPoints[i] = m_pImpl->toDevice(pPoints[i]);
}

void CDC::DPtoLP(CRect* pRect) const {
    const CPoint topLeft = m_pImpl->toLogical(pRect->TopLeft());
    const CPoint bottomRight = m_pImpl->toLogical(pRect->BottomRight());
    *pRect = CRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

void CDC::LPtoDP(CRect* pRect) const {
    const CPoint topLeft = m_pImpl->toDevice(pRect->TopLeft());
    const CPoint bottomRight = m_pImpl->toDevice(pRect->BottomRight());
    *pRect = CRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

CFont* CDC::GetCurrentFont() {
    return &m_pImpl->currentFont;
}

CPen* CDC::SelectObject(CPen* pPen) {
    if (pPen == nullptr || !pPen->IsCreated())
        return nullptr;
    CPen* previous = m_pImpl->selectedPen;
    m_pImpl->selectedPen = pPen;
    m_pImpl->penWidth = pPen->Width();
    m_pImpl->penColor = pPen->Color();
    return previous;
}

CFont* CDC::SelectObject(CFont* pFont) {
    if (pFont == nullptr || !pFont->IsCreated())
        return nullptr;
    CFont* previous = m_pImpl->selectedFont;
    m_pImpl->selectFont(pFont);
    return previous;
}

CSize CDC::GetTextExtent(const char* pszText, int nCount) const {
    const QString text = QString::fromUtf8(pszText, nCount);
    const QFontMetrics fm = m_pImpl->metrics();
    return m_pImpl->toLogicalSize(fm.horizontalAdvance(text), fm.ascent() + fm.descent());
}

CPoint CDC::MoveTo(int x, int y) {
    const CPoint previous = m_pImpl->position;
    m_pImpl->position = CPoint(x, y);
    return previous;
}

BOOL CDC::LineTo(int x, int y) {
    Impl& d = *m_pImpl;
    const CPoint from = d.toDevice(d.position);
    const CPoint to = d.toDevice(CPoint(x, y));
    const int width = std::max(
        1, d.loEnglish() ? MulDivRound(d.penWidth, d.dpiX, kUnitsPerInchLoEnglish) : d.penWidth);
    QPen pen(ToQColor(d.penColor), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    d.painter->setPen(pen);
    d.painter->drawLine(from.x, from.y, to.x, to.y);
    d.position = CPoint(x, y);
    return TRUE;
}

void CDC::FillSolidRect(const CRect* pRect, COLORREF crColor) {
    const CPoint a = m_pImpl->toDevice(pRect->TopLeft());
    const CPoint b = m_pImpl->toDevice(pRect->BottomRight());
    // Either corner may hold the lower y: the area between them is filled,
    // right and bottom edges excluded.
    const QRect area(QPoint(std::min(a.x, b.x), std::min(a.y, b.y)),
                     QSize(std::abs(b.x - a.x), std::abs(b.y - a.y)));
    m_pImpl->painter->fillRect(area, ToQColor(crColor));
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF crColor) {
    const CRect rect(x, y, x + cx, y + cy);
    FillSolidRect(&rect, crColor);
}

COLORREF CDC::SetTextColor(COLORREF crColor) {
    return std::exchange(m_pImpl->textColor, crColor);
}

COLORREF CDC::SetBkColor(COLORREF crColor) {
    return std::exchange(m_pImpl->bkColor, crColor);
}

int CDC::SetBkMode(int nBkMode) {
    if (nBkMode != OPAQUE && nBkMode != TRANSPARENT)
        return 0;
    return std::exchange(m_pImpl->bkMode, nBkMode);
}

int CDC::DrawText(const char* pszText, int nCount, CRect* pRect, UINT nFormat) {
    // Only top-left placement is offered; DT_NOCLIP is the one flag that
    // matters, and without it the text is clipped to the rectangle.
    Impl& d = *m_pImpl;
    const QString text = QString::fromUtf8(pszText, nCount);
    const QFontMetrics fm = d.metrics();
    const int lineHeight = fm.ascent() + fm.descent();
    const CPoint origin = d.toDevice(pRect->TopLeft());

    d.painter->save();
    if ((nFormat & DT_NOCLIP) == 0) {
        const CPoint a = origin;
        const CPoint b = d.toDevice(pRect->BottomRight());
        d.painter->setClipRect(QRect(QPoint(std::min(a.x, b.x), std::min(a.y, b.y)),
                                     QSize(std::abs(b.x - a.x), std::abs(b.y - a.y))));
    }
    d.painter->setFont(d.font);
    d.painter->setPen(ToQColor(d.textColor));
    int top = origin.y;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (d.bkMode == OPAQUE)
            d.painter->fillRect(QRect(origin.x, top, fm.horizontalAdvance(line), lineHeight),
                                ToQColor(d.bkColor));
        d.painter->drawText(QPoint(origin.x, top + fm.ascent()), line);
        top += lineHeight;
    }
    d.painter->restore();
    return d.toLogicalSize(0, top - origin.y).cy;
}
