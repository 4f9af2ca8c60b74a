// Printing the final picture: one page, the picture fitted and centred, a credit line
// under it. The printer comes from the caller, already set up by the print dialog (or,
// in tests, writing a PDF file).
#pragma once

#include <QImage>
#include <QString>

class QPrinter;

// Prints `picture` on one page of `printer`; returns an empty string on success, else
// the reason the job could not be done.
QString PrintPictureOn(QPrinter& printer, const QImage& picture, const QString& credit);
