// The orientation tag through libexif. The loader reads the file only up to the EXIF
// segment. The data is taken as it stands: libexif's fix-up option would add the tags
// it expects, with made-up values.
#include <QFile>

#include "PhotoOrientation.h"

#include <libexif/exif-data.h>
#include <libexif/exif-loader.h>

Orientation ExifOrientationOf(const QString& jpegPath) {
  ExifLoader* loader = exif_loader_new();
  if (!loader) return Orientation::Upright;
  exif_loader_write_file(loader, QFile::encodeName(jpegPath).constData());
  const unsigned char* bytes = nullptr;
  unsigned int size = 0;
  exif_loader_get_buf(loader, &bytes, &size);
  int value = 1;
  if (bytes && size > 0) {
    if (ExifData* data = exif_data_new()) {
      exif_data_unset_option(data, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
      exif_data_load_data(data, bytes, size);
      const ExifEntry* entry = exif_content_get_entry(data->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
      if (entry && entry->format == EXIF_FORMAT_SHORT && entry->components >= 1 && entry->data &&
          entry->size >= 2)
        value = exif_get_short(entry->data, exif_data_get_byte_order(data));
      exif_data_unref(data);
    }
  }
  exif_loader_unref(loader);
  if (value < 1 || value > 8) return Orientation::Upright;
  return static_cast<Orientation>(value);
}
