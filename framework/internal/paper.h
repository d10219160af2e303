// Internal to the framework: the paper a view draws on. Its colours are the
// classic window colours, the same under every theme, so that a picture
// keeps the contrast its colours were chosen for; frames, bars and dialogs
// around it follow the theme.
#pragma once

#include <QPalette>
#include <QWidget>

namespace fw {

// Gives widget the paper's background and ink. Only these roles are set, so
// the rest of its palette (selection, focus, disabled text) goes on
// following the theme, also when the theme changes while it runs.
inline void UsePaper(QWidget* widget) {
    QPalette palette;
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base})
        palette.setColor(role, QColor(255, 255, 255));
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text})
        palette.setColor(role, QColor(0, 0, 0));
    widget->setPalette(palette);
}

} // namespace fw
