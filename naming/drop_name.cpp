// The name of the file that drop to convert writes beside a dropped file.
#include "naming/drop_name.h"

namespace drop {

std::wstring OutputName(std::wstring_view file_name, std::wstring_view extension, int attempt) {
  std::wstring_view stem = file_name;
  std::size_t dot = stem.rfind(L'.');
  if (dot != std::wstring_view::npos && dot > 0) stem = stem.substr(0, dot);
  std::wstring name(stem);
  if (attempt > 1) name += L" (" + std::to_wstring(attempt) + L")";
  name += extension;
  return name;
}

}  // namespace drop
