// The name of the file that drop to convert writes beside a dropped file: the
// dropped file's name with its last extension replaced, and " (2)", " (3)" ...
// before the new extension while that name is taken.
#ifndef NAMING_DROP_NAME_H_
#define NAMING_DROP_NAME_H_

#include <string>
#include <string_view>

namespace drop {

// The name for the given attempt (1 for the first): "book.txt" with ".bru"
// gives "book.bru", then "book (2).bru", "book (3).bru" and so on. A name
// without an extension, or whose only dot leads it (".notes"), keeps all of
// it. Works on file names only, never on folders.
std::wstring OutputName(std::wstring_view file_name, std::wstring_view extension, int attempt);

}  // namespace drop

#endif  // NAMING_DROP_NAME_H_
