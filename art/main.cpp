// Draws the artwork into the folder given first and the program's data files into the
// folder given second, and writes art.qrc listing the pictures under their resource names.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 3) return 2;
  QDir out(QString::fromLocal8Bit(argv[1]));
  out.mkpath(".");
  QDir data(QString::fromLocal8Bit(argv[2]));
  data.mkpath("cursors");

  QImage intro(350, 256, QImage::Format_RGB888);
  intro.fill(QColor(0x16, 0x18, 0x1d));
  intro.save(out.filePath("INTRO.png"));
  QImage back(1024, 768, QImage::Format_RGB888);
  back.fill(QColor(0x1c, 0x1e, 0x24));
  back.save(out.filePath("RES_EDITMAIN_BACK.png"));

  QFile qrc(out.filePath("art.qrc"));
  if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 1;
  QTextStream s(&qrc);
  s << "<RCC><qresource prefix=\"/\">\n";
  s << "<file alias=\"INTRO\">INTRO.png</file>\n";
  s << "<file alias=\"RES_EDITMAIN_BACK\">RES_EDITMAIN_BACK.png</file>\n";
  s << "</qresource></RCC>\n";
  return 0;
}
