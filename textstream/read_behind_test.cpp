// Reading a file back behind its writer, on files held in memory: the reader
// on another thread gets the bytes, the end and the read error that reading
// the closed file gives; a writer that fails stops the reader, a reader
// that leaves lets the writer write on; every thread ends (checked under a
// time limit).
#include "textstream/read_behind.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

#include "platform/memory_file_system.h"
#include "tests/support/time_limit.h"

namespace textstream {
namespace {

// Fails the whole test program where `work` has not ended after 30 s.
void EndsWithin30Seconds(const std::function<void()>& work) {
  test_support::EndsWithin(30, "a side of the reading back", work);
}

std::string Bytes(std::size_t size) {
  std::string bytes;
  for (std::size_t i = 0; i < size; ++i) bytes += static_cast<char>('a' + i % 23);
  return bytes;
}

// What the reader got, and how its input ended.
struct Read {
  std::string bytes;
  bool failed = false;
};

// Reads `source` to its end, by lent blocks or by copies into its own memory.
Read ReadAll(platform::ByteSource& source, bool lent) {
  Read read;
  char own[5];
  for (;;) {
    std::size_t got;
    if (lent) {
      const platform::LentBytes block = source.LendBlock(own, sizeof own);
      read.bytes.append(block.data, block.size);
      got = block.size;
    } else {
      got = source.Read(own, sizeof own);
      read.bytes.append(own, got);
    }
    if (got == 0) break;
  }
  read.failed = source.failed();
  return read;
}

// Writes `bytes` into "f" in writes of `piece` bytes, read back behind in
// blocks of `block` bytes by a reader on another thread; with `close`, the
// writer closes the file at the end.
Read WriteAndReadBehind(platform::MemoryFileSystem& files, const std::string& bytes,
                        std::size_t piece, std::size_t block, bool close, bool lent,
                        bool* closed = nullptr) {
  std::unique_ptr<platform::ByteSink> file = files.Create("f");
  ReadBehind behind(files.Open("f"), block, 3);
  Read read;
  std::thread reader([&] {
    const std::unique_ptr<platform::ByteSource> source = behind.Reader();
    read = ReadAll(*source, lent);
  });
  {
    const std::unique_ptr<platform::ByteSink> writer = behind.Writer(std::move(file));
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
      if (!writer->Write(bytes.data() + at, std::min(piece, bytes.size() - at))) break;
    }
    if (close) {
      const bool ok = writer->Close();
      if (closed != nullptr) *closed = ok;
    }
  }
  reader.join();
  return read;
}

TEST(ReadBehindTest, TheReaderGetsTheBytesOfTheClosedFile) {
  EndsWithin30Seconds([] {
    for (std::size_t chunk : {0, 1, 4}) {
      for (std::size_t block : {1, 3, 64}) {
        for (std::size_t piece : {1, 7, 200}) {
          for (bool lent : {false, true}) {
            SCOPED_TRACE("chunk " + std::to_string(chunk) + ", block " + std::to_string(block) +
                         ", piece " + std::to_string(piece) + (lent ? ", lent" : ", copied"));
            platform::MemoryFileSystem files(chunk);
            const std::string bytes = Bytes(1000);
            bool closed = false;
            const Read read = WriteAndReadBehind(files, bytes, piece, block, true, lent, &closed);
            EXPECT_TRUE(closed);
            EXPECT_EQ(read.bytes, bytes);
            EXPECT_FALSE(read.failed);
            std::string file;
            EXPECT_TRUE(files.Read("f", &file));
            EXPECT_EQ(file, bytes);
          }
        }
      }
    }
  });
}

TEST(ReadBehindTest, AReadErrorComesWhereReadingTheClosedFileMeetsIt) {
  EndsWithin30Seconds([] {
    // Past the bytes written, exactly at their end, and within them.
    for (std::size_t fails_after : {1000, 999, 500, 0}) {
      SCOPED_TRACE("fails after " + std::to_string(fails_after));
      platform::MemoryFileSystem files;
      files.FaultsOf("f").read_fails_after = fails_after;
      const std::string bytes = Bytes(999);
      const Read read = WriteAndReadBehind(files, bytes, 64, 16, true, true);
      EXPECT_EQ(read.bytes, bytes.substr(0, fails_after));
      EXPECT_EQ(read.failed, fails_after <= bytes.size());
    }
  });
}

TEST(ReadBehindTest, AWriterThatFailsStopsTheReader) {
  EndsWithin30Seconds([] {
    for (bool close : {false, true}) {
      SCOPED_TRACE(close ? "a failed write, then the close" : "no close");
      platform::MemoryFileSystem files;
      if (close) files.FaultsOf("f").write_fails_after = 300;
      const std::string bytes = Bytes(1000);
      bool closed = true;
      const Read read = WriteAndReadBehind(files, bytes, 100, 16, close, true, &closed);
      EXPECT_TRUE(read.failed);
      EXPECT_EQ(read.bytes, bytes.substr(0, read.bytes.size()));
      if (close) {
        EXPECT_FALSE(closed);
        EXPECT_LE(read.bytes.size(), 300u);
      }
    }
  });
}

TEST(ReadBehindTest, AReaderThatLeavesLetsTheWriterWriteOn) {
  EndsWithin30Seconds([] {
    platform::MemoryFileSystem files;
    std::unique_ptr<platform::ByteSink> file = files.Create("f");
    ReadBehind behind(files.Open("f"), 8, 2);
    std::thread reader([&] {
      const std::unique_ptr<platform::ByteSource> source = behind.Reader();
      char own[8];
      source->Read(own, sizeof own);
    });
    const std::string bytes = Bytes(10000);
    const std::unique_ptr<platform::ByteSink> writer = behind.Writer(std::move(file));
    for (std::size_t at = 0; at < bytes.size(); at += 10) {
      EXPECT_TRUE(writer->Write(bytes.data() + at, 10));
    }
    EXPECT_TRUE(writer->Close());
    reader.join();
    std::string written;
    EXPECT_TRUE(files.Read("f", &written));
    EXPECT_EQ(written, bytes);
  });
}

}  // namespace
}  // namespace textstream
