// Drawing: the device context with its mapping mode, and the two drawing
// objects the program creates, a pen and a font. The same CDC serves the
// screen, the printer and print preview; logical units follow the mapping
// mode, device units the device's real resolution.
#pragma once

#include "framework/types.h"

#include <memory>

inline constexpr int MM_TEXT = 1;
inline constexpr int MM_LOENGLISH = 4; // 0.01 inch, y upwards

inline constexpr int PS_SOLID = 0;

inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

inline constexpr UINT DT_TOP = 0x0000;
inline constexpr UINT DT_LEFT = 0x0000;
inline constexpr UINT DT_NOCLIP = 0x0100;

inline constexpr BYTE DEFAULT_PITCH = 0;
inline constexpr BYTE FIXED_PITCH = 1;
inline constexpr BYTE VARIABLE_PITCH = 2;
inline constexpr BYTE FF_DONTCARE = 0x00;
inline constexpr BYTE FF_ROMAN = 0x10;
inline constexpr BYTE FF_SWISS = 0x20;
inline constexpr LONG FW_NORMAL = 400;
inline constexpr LONG FW_BOLD = 700;
inline constexpr int LF_FACESIZE = 32;

struct LOGFONT {
    LONG lfHeight = 0; // > 0: character cell height; < 0: character height (logical units)
    LONG lfWidth = 0;
    LONG lfEscapement = 0;
    LONG lfOrientation = 0;
    LONG lfWeight = FW_NORMAL;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = 0;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    char lfFaceName[LF_FACESIZE] = {};
};

class CPen {
public:
    CPen() = default;
    CPen(int nPenStyle, int nWidth, COLORREF crColor);
    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
    void DeleteObject();
    bool IsCreated() const { return m_bCreated; }
    int Style() const { return m_nStyle; }
    int Width() const { return m_nWidth; } // logical units
    COLORREF Color() const { return m_crColor; }

private:
    bool m_bCreated = false;
    int m_nStyle = PS_SOLID;
    int m_nWidth = 1;
    COLORREF m_crColor = RGB(0, 0, 0);
};

class CFont {
public:
    BOOL CreateFontIndirect(const LOGFONT* pLogFont);
    int GetLogFont(LOGFONT* pLogFont) const; // non-zero on success
    void DeleteObject();
    bool IsCreated() const { return m_bCreated; }

private:
    bool m_bCreated = false;
    LOGFONT m_logFont{};
};

class CDC {
    friend class fw::FrameworkSide;

public:
    ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    int SetMapMode(int nMapMode); // returns the previous mode
    int GetMapMode() const;
    BOOL IsPrinting() const;

    // Conversions round half away from zero: on a 96-dpi screen in
    // MM_LOENGLISH, (960, 960) and (1000, -1000) convert into each other.
    void DPtoLP(CPoint* pPoints, int nCount = 1) const;
    void LPtoDP(CPoint* pPoints, int nCount = 1) const;
    void DPtoLP(CRect* pRect) const;
    void LPtoDP(CRect* pRect) const;

    // The font selected now: the device's default font until one is selected.
    CFont* GetCurrentFont();
    // Each returns what it replaced.
    CPen* SelectObject(CPen* pPen);
    CFont* SelectObject(CFont* pFont);

    CSize GetTextExtent(const char* pszText, int nCount) const; // logical units
    // Lines are at least one device pixel wide; wide ones end round.
    CPoint MoveTo(int x, int y);
    BOOL LineTo(int x, int y);
    void FillSolidRect(const CRect* pRect, COLORREF crColor);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF crColor);
    COLORREF SetTextColor(COLORREF crColor);
    COLORREF SetBkColor(COLORREF crColor);
    int SetBkMode(int nBkMode);
    // The text's top-left corner at the rectangle's left and top, in the
    // opaque mode on a box of the background colour; clipped to the
    // rectangle unless DT_NOCLIP. Returns the text's height.
    int DrawText(const char* pszText, int nCount, CRect* pRect, UINT nFormat);

private:
    struct Impl;
    // The framework makes a context on a painter of its own.
    explicit CDC(std::unique_ptr<Impl> pImpl);

    std::unique_ptr<Impl> m_pImpl;
};
