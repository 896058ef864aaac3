// The block queue hands blocks over in order between threads, whatever its
// room; a close lets the blocks in it out and then says the end; a failure
// lets every side go at once, also one that waits, so no thread is left
// waiting for ever (checked under a time limit).
#include "textstream/block_queue.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/time_limit.h"

namespace textstream {
namespace {

// Fails the whole test program where `work` has not ended after 30 s.
void EndsWithin30Seconds(const std::function<void()>& work) {
  test_support::EndsWithin(30, "a thread waiting on the block queue", work);
}

TEST(BlockQueueTest, HandsOwnedBlocksOverInOrder) {
  for (std::size_t capacity : {1, 2, 7, 1000}) {
    SCOPED_TRACE("room for " + std::to_string(capacity));
    BlockQueue<std::unique_ptr<std::string>> queue(capacity, capacity / 2);
    std::vector<std::string> received;
    EndsWithin30Seconds([&] {
      std::thread producer([&] {
        for (int i = 0; i < 5000; ++i) {
          auto block = std::make_unique<std::string>(std::to_string(i));
          EXPECT_TRUE(queue.Push(block));
          EXPECT_EQ(block, nullptr) << "moved in";
        }
        queue.Close();
      });
      std::unique_ptr<std::string> block;
      while (queue.Pop(block)) received.push_back(*block);
      producer.join();
    });
    ASSERT_EQ(received.size(), 5000u);
    for (int i = 0; i < 5000; ++i) EXPECT_EQ(received[i], std::to_string(i));
    std::unique_ptr<std::string> after;
    EXPECT_FALSE(queue.Pop(after)) << "the end stays";
  }
}

TEST(BlockQueueTest, AClosedQueueLetsItsBlocksOutAndTakesNoMore) {
  BlockQueue<std::string> queue(4);
  EXPECT_TRUE(queue.Push(std::string("a")));
  EXPECT_TRUE(queue.Push(std::string("b")));
  queue.Close();
  std::string late = "late";
  EXPECT_FALSE(queue.Push(late));
  EXPECT_EQ(late, "late") << "a block refused stays with its owner";
  std::string block;
  EXPECT_TRUE(queue.TryPop(block));
  EXPECT_EQ(block, "a");
  EXPECT_TRUE(queue.Pop(block));
  EXPECT_EQ(block, "b");
  EXPECT_FALSE(queue.Pop(block));
  EXPECT_FALSE(queue.failed());
}

// A failure from any side wakes a side that waits for a block and one that
// waits for room, and every later call fails at once.
TEST(BlockQueueTest, AFailureLetsEveryWaitingSideGo) {
  for (bool fail_from_the_popper : {false, true}) {
    BlockQueue<int> empty(1);
    BlockQueue<int> full(1);
    ASSERT_TRUE(full.Push(0));
    EndsWithin30Seconds([&] {
      std::thread popper([&] {
        int block;
        EXPECT_FALSE(empty.Pop(block));
        if (fail_from_the_popper) full.Fail();
      });
      std::thread pusher([&] { EXPECT_FALSE(full.Push(1)); });
      empty.Fail();
      if (!fail_from_the_popper) full.Fail();
      popper.join();
      pusher.join();
    });
    int block = 5;
    EXPECT_TRUE(full.failed());
    EXPECT_FALSE(full.Pop(block)) << "the blocks left stay in a failed queue";
    EXPECT_FALSE(full.TryPop(block));
    EXPECT_EQ(block, 5);
  }
}

// A side woken for several blocks at once still gets fewer where the
// other side hurries them or closes the queue.
TEST(BlockQueueTest, ASideWokenForSeveralBlocksGetsFewerWhenHurried) {
  BlockQueue<int> queue(8, 4);
  BlockQueue<int> taken;
  EndsWithin30Seconds([&] {
    std::thread popper([&] {
      int block;
      while (queue.Pop(block)) taken.Push(block);
      taken.Close();
    });
    int block;
    for (int i = 0; i < 2; ++i) {
      EXPECT_TRUE(queue.Push(i));
      queue.Hurry();
      EXPECT_TRUE(taken.Pop(block));
      EXPECT_EQ(block, i);
    }
    EXPECT_TRUE(queue.Push(2));
    queue.Close();
    EXPECT_TRUE(taken.Pop(block));
    EXPECT_EQ(block, 2);
    EXPECT_FALSE(taken.Pop(block));
    popper.join();
  });
}

}  // namespace
}  // namespace textstream
