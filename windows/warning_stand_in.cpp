// A stand-in for a converter in the drop-to-convert tests under Wine: it
// writes its output file and one warning line on standard error, and ends
// with status 0, as a converter that converted the file with a warning does.
#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 3) return 1;
  std::FILE* output = std::fopen(argv[2], "wb");
  if (output == nullptr) return 1;
  bool written = std::fputs("converted\r\n", output) >= 0;
  if (std::fclose(output) != 0 || !written) return 1;
  std::fprintf(stderr, "stand-in: a warning about %s\n", argv[1]);
  return 0;
}
