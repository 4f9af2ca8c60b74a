/*
 * Assigns the shared tones to Qt's palette roles and applies the result to the whole application.
 * ProgramPalette only builds a value; ApplyProgramTheme needs a QApplication and changes its style
 * and palette.
 */
#include "Theme.h"

#include <QApplication>
#include <QStyleFactory>

#include "Tones.h"

QPalette ProgramPalette() {
  using namespace art::tone;
  QPalette palette;
  // Sets a role for the active, inactive and disabled groups at once. The disabled colours further
  // down must come after these calls, or they would be overwritten.
  const auto all = [&palette](QPalette::ColorRole role, const QColor& colour) {
    palette.setColor(QPalette::All, role, colour);
  };
  all(QPalette::Window, Ground);
  all(QPalette::WindowText, Ink);
  all(QPalette::Base, Tray);
  all(QPalette::AlternateBase, Ground);
  all(QPalette::Text, Ink);
  all(QPalette::PlaceholderText, InkDim);
  all(QPalette::Button, MetalBottom);
  all(QPalette::ButtonText, Ink);
  all(QPalette::BrightText, AccentHigh);
  all(QPalette::ToolTipBase, GroundHigh);
  all(QPalette::ToolTipText, Ink);
  all(QPalette::Light, MetalTop);
  all(QPalette::Midlight, MetalBottom);
  all(QPalette::Mid, GroundHigh);
  all(QPalette::Dark, Tray);
  all(QPalette::Shadow, Void);
  all(QPalette::Highlight, Accent);
  all(QPalette::HighlightedText, OnAccent);
  all(QPalette::Link, AccentHigh);
  all(QPalette::LinkVisited, AccentLow);
  // Greyed-out controls keep to the ground's tones instead of turning light.
  for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    palette.setColor(QPalette::Disabled, role, InkDim);
  palette.setColor(QPalette::Disabled, QPalette::Highlight, MetalTop);
  palette.setColor(QPalette::Disabled, QPalette::HighlightedText, InkMuted);
  palette.setColor(QPalette::Disabled, QPalette::Base, Ground);
  return palette;
}

void ApplyProgramTheme() {
  // An unknown style gives null, and then the current style stays while the palette is still set.
  // QApplication takes ownership of the style.
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
  QApplication::setPalette(ProgramPalette());
}
