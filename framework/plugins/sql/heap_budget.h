// What one connection's work may hold of SQLite's memory. SQLite has one heap
// limit for the whole process, so a page's query that fills it would make
// every other connection fail too, the app's own writes among them. Instead,
// SQLite's allocator is wrapped: each block is charged to the budget of the
// connection whose call made it (the calling thread names it), and given back
// to that budget when freed, wherever that happens. A call whose allocation
// would pass its connection's budget fails with SQLite's out-of-memory error;
// other connections are untouched.
#pragma once

#include <cstddef>
#include <memory>

namespace fw::sql {

class HeapBudget;

// A budget of limit bytes. Blocks charged to it keep it alive until they are freed.
std::shared_ptr<HeapBudget> make_heap_budget(std::size_t limit);

// Whether an allocation was refused since the budget's last reset.
bool heap_budget_exceeded(const HeapBudget& budget);
void reset_heap_budget_exceeded(HeapBudget& budget);

// While it lives, SQLite's allocations on this thread are charged to budget
// (null: to none). Nests: the one before is restored.
class ChargedTo {
 public:
  explicit ChargedTo(HeapBudget* budget);
  ~ChargedTo();
  ChargedTo(const ChargedTo&) = delete;
  ChargedTo& operator=(const ChargedTo&) = delete;

 private:
  HeapBudget* previous_;
};

// Installs the charging allocator before SQLite's first use; true when it is
// in place. When SQLite was set up before (by a library that shares it), the
// allocator cannot change: the process-wide limit is set to fallback_limit instead.
bool install_heap_budgets(long long fallback_limit);

}  // namespace fw::sql
