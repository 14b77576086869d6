#include "framework/plugins/sql/heap_budget.h"

#include <sqlite3.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace fw::sql {

class HeapBudget {
 public:
  explicit HeapBudget(std::size_t limit) : limit_(limit) {}

  bool charge(std::size_t bytes) {
    auto before = used_.fetch_add(bytes, std::memory_order_relaxed);
    if (before + bytes <= limit_) return true;
    used_.fetch_sub(bytes, std::memory_order_relaxed);
    exceeded_.store(true, std::memory_order_relaxed);
    return false;
  }
  void give_back(std::size_t bytes) { used_.fetch_sub(bytes, std::memory_order_relaxed); }

  // Each charged block holds a reference; so does make_heap_budget's owner.
  void hold() { references_.fetch_add(1, std::memory_order_relaxed); }
  void release() {
    if (references_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }

  std::atomic<bool> exceeded_{false};

 private:
  const std::size_t limit_;
  std::atomic<std::size_t> used_{0};
  std::atomic<std::size_t> references_{1};
};

namespace {

thread_local HeapBudget* charged_budget = nullptr;

// Every block starts with the budget it was charged to and its size; 16 bytes
// keep what follows aligned as malloc's blocks are.
struct alignas(16) Header {
  HeapBudget* budget;
  std::size_t size;
};
static_assert(sizeof(Header) == 16);

Header* header_of(void* block) { return static_cast<Header*>(block) - 1; }

void* charged_malloc(int bytes) {
  if (bytes <= 0) return nullptr;
  auto size = static_cast<std::size_t>(bytes);
  HeapBudget* budget = charged_budget;
  if (budget && !budget->charge(size)) return nullptr;
  auto* header = static_cast<Header*>(std::malloc(sizeof(Header) + size));
  if (!header) {
    if (budget) budget->give_back(size);
    return nullptr;
  }
  if (budget) budget->hold();
  *header = Header{budget, size};
  return header + 1;
}

void charged_free(void* block) {
  if (!block) return;
  Header* header = header_of(block);
  HeapBudget* budget = header->budget;
  const std::size_t size = header->size;
  std::free(header);
  if (budget) {
    budget->give_back(size);
    budget->release();
  }
}

// A block grows against the budget it was charged to, whichever thread grows it.
void* charged_realloc(void* block, int bytes) {
  if (!block) return charged_malloc(bytes);
  if (bytes <= 0) return nullptr;
  Header* header = header_of(block);
  HeapBudget* budget = header->budget;
  const std::size_t old_size = header->size;
  const auto new_size = static_cast<std::size_t>(bytes);
  if (budget && new_size > old_size && !budget->charge(new_size - old_size)) return nullptr;
  auto* moved = static_cast<Header*>(std::realloc(header, sizeof(Header) + new_size));
  if (!moved) {
    if (budget && new_size > old_size) budget->give_back(new_size - old_size);
    return nullptr;
  }
  if (budget && new_size < old_size) budget->give_back(old_size - new_size);
  moved->size = new_size;
  return moved + 1;
}

int charged_size(void* block) { return block ? static_cast<int>(header_of(block)->size) : 0; }
int rounded_up(int bytes) { return bytes > INT32_MAX - 8 ? 0 : (bytes + 7) & ~7; }
int no_setup(void*) { return SQLITE_OK; }
void no_teardown(void*) {}

}  // namespace

std::shared_ptr<HeapBudget> make_heap_budget(std::size_t limit) {
  return std::shared_ptr<HeapBudget>(new HeapBudget(limit), [](HeapBudget* budget) { budget->release(); });
}

bool heap_budget_exceeded(const HeapBudget& budget) { return budget.exceeded_.load(std::memory_order_relaxed); }
void reset_heap_budget_exceeded(HeapBudget& budget) { budget.exceeded_.store(false, std::memory_order_relaxed); }

ChargedTo::ChargedTo(HeapBudget* budget) : previous_(charged_budget) { charged_budget = budget; }
ChargedTo::~ChargedTo() { charged_budget = previous_; }

bool install_heap_budgets(long long fallback_limit) {
  static const bool installed = [fallback_limit] {
    static const sqlite3_mem_methods methods{charged_malloc, charged_free, charged_realloc, charged_size,
                                             rounded_up,     no_setup,     no_teardown,     nullptr};
    if (sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK) return true;
    sqlite3_hard_heap_limit64(fallback_limit);
    return false;
  }();
  return installed;
}

}  // namespace fw::sql
