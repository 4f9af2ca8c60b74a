#include "FontList.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QStylePainter>

namespace {

// Where a name is written inside its item or the closed box.
constexpr int NameIndent = 10;

void DrawName(QPainter& painter, const QRect& area, const QString& family, const QColor& ink) {
  painter.save();
  painter.setClipRect(area);
  painter.setFont(FontList::SampleFont(family));
  painter.setPen(ink);
  painter.drawText(area.adjusted(NameIndent, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                   family);
  painter.restore();
}

// Each item is as high as its own font needs and is written in that font.
class FontItemDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {option.rect.width(), FontList::ItemHeight(index.data().toString())};
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& palette = option.palette;
    painter->fillRect(option.rect, selected ? palette.highlight() : palette.base());
    DrawName(*painter, option.rect, index.data().toString(),
             selected ? palette.highlightedText().color() : palette.text().color());
  }
};

}  // namespace

FontList::FontList(QWidget* parent) : QComboBox(parent) {
  setItemDelegate(new FontItemDelegate(this));
  setEditable(false);
  setMaxVisibleItems(12);
}

void FontList::FillWithInstalledFonts() {
  clear();
  addItems(InstalledFontFamilies());
  if (count() > 0) setCurrentIndex(0);
  // The open list is as wide as its longest name, never narrower than the box.
  int widest = 0;
  for (int i = 0; i < count(); ++i)
    widest = std::max(widest, QFontMetrics(SampleFont(itemText(i))).horizontalAdvance(itemText(i)));
  view()->setMinimumWidth(widest + 2 * NameIndent + style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

QFont FontList::SampleFont(const QString& family) {
  // A family without Latin letters (symbols, dingbats) would write its own name as a row
  // of signs nobody can read: its name is written in the usual font instead.
  const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
  QFont font = systems.contains(QFontDatabase::Latin) && !systems.contains(QFontDatabase::Symbol)
                   ? QFont(family)
                   : QFont();
  font.setPointSize(SamplePointSize);
  return font;
}

int FontList::ItemHeight(const QString& family) {
  // A line of text is as high as its font, whatever the letters ("!!" included).
  return QFontMetrics(SampleFont(family)).height();
}

void FontList::paintEvent(QPaintEvent*) {
  // The frame and arrow as the style draws them, the selected name in its own font.
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  option.currentText.clear();
  option.currentIcon = {};
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option,
                                              QStyle::SC_ComboBoxEditField, this);
  if (currentIndex() < 0) return;
  // Centred in the field rather than at its top: the name's own line may be lower than
  // the box.
  const QString family = currentText();
  const int lineHeight = ItemHeight(family);
  QRect line = field;
  if (lineHeight < field.height()) line.setTop(field.top() + (field.height() - lineHeight) / 2);
  DrawName(painter, line, family, palette().color(QPalette::Text));
}

QStringList InstalledFontFamilies() {
  // A family installed from several foundries is listed once per foundry, as
  // "Name [foundry]"; the user chooses letters, not foundries, so each name comes once.
  QStringList families;
  for (const QString& listed : QFontDatabase::families()) {
    if (QFontDatabase::isPrivateFamily(listed)) continue;
    const qsizetype bracket = listed.indexOf(QStringLiteral(" ["));
    const QString family = bracket > 0 && listed.endsWith(QLatin1Char(']')) ? listed.left(bracket) : listed;
    if (!families.contains(family)) families << family;
  }
  return families;
}
