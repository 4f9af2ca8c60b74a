#include "IniFile.h"
std::shared_ptr<IniFile> IniFile::Open(const std::string&) { return std::make_shared<IniFile>(); }
std::shared_ptr<IniFile> IniFile::FromBytes(std::string_view) { return std::make_shared<IniFile>(); }
std::string IniFile::ReadString(std::string_view, std::string_view, std::string_view f) const { return std::string(f); }
bool IniFile::HasSection(std::string_view) const { return false; }
std::string DecodeLegacyText(std::string_view b) { return std::string(b); }
