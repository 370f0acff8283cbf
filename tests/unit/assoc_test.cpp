// Associative arrays: insertion order, deletion, growth, keys as byte strings
// and the hash.
#include "values/assoc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/mem.h"
#include "base/rcstr.h"

namespace {

using namespace std::string_literals;

// A map for one test, freed at the end of it.
struct scoped_map {
  assoc m;
  scoped_map() { assoc_init(&m); }
  ~scoped_map() { assoc_free(&m); }
  assoc* operator->() { return &m; }
  assoc* get() { return &m; }
};

assoc_entry* insert(assoc* m, const std::string& key) {
  return assoc_insert_bytes(m, key.data(), (int32_t)key.size());
}

cell* lookup(const assoc* m, const std::string& key) {
  return assoc_lookup_bytes(m, key.data(), (int32_t)key.size());
}

void erase(assoc* m, const std::string& key) {
  rcstr* k = rcstr_new(key.data(), (int32_t)key.size());
  assoc_delete(m, k);
  rcstr_release(&k);
}

// The text of entry i's key; empty for a deleted entry.
std::string key_at(const assoc* m, int32_t i) {
  char buf[ASSOC_INT_TEXT];
  int32_t len = 0;
  const char* text = assoc_key_text(assoc_entry_at(m, i), buf, &len);
  return text ? std::string(text, (size_t)len) : std::string();
}

// The live keys in iteration order.
std::vector<std::string> keys_in_order(const assoc* m) {
  std::vector<std::string> keys;
  for (int32_t i = 0; i < m->used; ++i)
    if (assoc_entry_live(assoc_entry_at(m, i))) keys.push_back(key_at(m, i));
  return keys;
}

// Every live entry is named by exactly one slot, except an integer key at
// its place (entry n or n - 1 for key n), which no slot names, as none
// names a deleted entry; a named entry's hash is that of its key's text, an
// integer key is held as a number and the counters agree with the list.
void expect_consistent(const assoc* m) {
  ASSERT_EQ(dynvec_count(&m->entries), (uint32_t)m->used);
  ASSERT_LE(m->used, m->limit);
  std::vector<int> named(m->used, 0);
  int empty = 0;
  for (int32_t s = 0; s <= m->mask; ++s) {
    int32_t k = m->slots[s];
    ASSERT_GE(k, -1);
    ASSERT_LE(k, m->used);
    if (k > 0) ++named[k - 1];
    if (k == 0) ++empty;
  }
  EXPECT_GT(empty, 0);
  int live = 0;
  int strays = 0;
  std::set<std::string> seen;
  for (int32_t i = 0; i < m->used; ++i) {
    const assoc_entry* e = assoc_entry_at(m, i);
    bool is_live = assoc_entry_live(e);
    bool placed = is_live && (e->ikey == i || e->ikey == i + 1);
    EXPECT_EQ(named[i], is_live && !placed ? 1 : 0) << "entry " << i;
    if (!is_live) continue;
    ++live;
    std::string key = key_at(m, i);
    EXPECT_TRUE(seen.insert(key).second) << "two entries for " << key;
    if (!placed) {
      EXPECT_EQ(e->hash, assoc_hash(key.data(), (int32_t)key.size())) << key;
    }
    if (e->ikey != ASSOC_NO_INT) {
      EXPECT_EQ(e->key, nullptr) << key;
      EXPECT_EQ(key, std::to_string(e->ikey));
      if (!placed) ++strays;
    } else {
      ASSERT_NE(e->key, nullptr);
      // A key held as text is not the text of an integer key.
      char* end = nullptr;
      long long v = std::strtoll(key.c_str(), &end, 10);
      bool integer_text = !key.empty() && end == key.c_str() + key.size() &&
                          std::to_string(v) == key && v > INT32_MIN && v <= INT32_MAX;
      EXPECT_FALSE(integer_text) << key;
    }
  }
  EXPECT_EQ(live, assoc_length(m));
  EXPECT_EQ(strays, m->strays);
}

TEST(Assoc, IterationFollowsFirstInsertion) {
  scoped_map m;
  for (const char* k : {"c", "a", "b"}) insert(m.get(), k);
  EXPECT_EQ(keys_in_order(m.get()), (std::vector<std::string>{"c", "a", "b"}));
  // Inserting an existing key neither moves nor duplicates it.
  insert(m.get(), "c");
  EXPECT_EQ(keys_in_order(m.get()), (std::vector<std::string>{"c", "a", "b"}));
  EXPECT_EQ(assoc_length(m.get()), 3);
}

TEST(Assoc, DeleteAndReinsertMovesTheKeyToTheEnd) {
  scoped_map m;
  for (const char* k : {"b", "c", "a"}) insert(m.get(), k);
  erase(m.get(), "b");
  EXPECT_EQ(keys_in_order(m.get()), (std::vector<std::string>{"c", "a"}));
  EXPECT_EQ(lookup(m.get(), "b"), nullptr);
  insert(m.get(), "b");
  EXPECT_EQ(keys_in_order(m.get()), (std::vector<std::string>{"c", "a", "b"}));
  EXPECT_EQ(assoc_length(m.get()), 3);
  EXPECT_EQ(m->used, 4);
  EXPECT_EQ(m->deleted, 1);
  expect_consistent(m.get());
}

TEST(Assoc, LengthCountsLiveElements) {
  scoped_map m;
  for (const char* k : {"x", "y", "z"}) insert(m.get(), k);
  erase(m.get(), "y");
  EXPECT_EQ(assoc_length(m.get()), 2);
  // Deleting an absent or an already deleted key changes nothing.
  erase(m.get(), "y");
  erase(m.get(), "nope");
  EXPECT_EQ(assoc_length(m.get()), 2);
  EXPECT_EQ(m->deleted, 1);
}

TEST(Assoc, NewElementsAreUninitialised) {
  scoped_map m;
  assoc_entry* e = insert(m.get(), "k");
  EXPECT_EQ(e->value.flags, 0u);
  EXPECT_EQ(e->value.num, 0.0);
  EXPECT_EQ(e->value.ptr, nullptr);
  e->value.num = 42;
  EXPECT_EQ(lookup(m.get(), "k"), &e->value);
  EXPECT_EQ(insert(m.get(), "k"), e);
}

TEST(Assoc, TableGrowsAtFourFifths) {
  scoped_map m;
  EXPECT_EQ(m->mask, 7);
  EXPECT_EQ(m->limit, 6);
  // (keys inserted, slot count, limit) after each growth step.
  std::vector<std::pair<int, std::pair<int, int>>> steps;
  int32_t mask = m->mask;
  for (int i = 1; i <= 110; ++i) {
    insert(m.get(), "key" + std::to_string(i));
    if (m->mask != mask) {
      mask = m->mask;
      steps.push_back({i, {m->mask + 1, m->limit}});
    }
  }
  const std::vector<std::pair<int, std::pair<int, int>>> want = {
      {7, {16, 12}}, {13, {32, 25}}, {26, {64, 51}}, {52, {128, 102}}, {103, {256, 204}}};
  EXPECT_EQ(steps, want);
  expect_consistent(m.get());
  for (int i = 1; i <= 110; ++i)
    EXPECT_NE(lookup(m.get(), "key" + std::to_string(i)), nullptr) << i;
}

TEST(Assoc, InsertionReusesTheFirstDeletedSlotOfTheProbe) {
  scoped_map m;
  insert(m.get(), "a");
  uint32_t home = assoc_hash("a", 1) & (uint32_t)m->mask;
  ASSERT_EQ(m->slots[home], 1);
  erase(m.get(), "a");
  EXPECT_EQ(m->slots[home], -1);
  insert(m.get(), "a");
  EXPECT_EQ(m->slots[home], 2);
  for (int32_t s = 0; s <= m->mask; ++s) EXPECT_NE(m->slots[s], -1) << s;
  expect_consistent(m.get());
}

TEST(Assoc, DeletedEntriesStillCountTowardsGrowth) {
  scoped_map m;
  for (int round = 0; round < 6; ++round) {
    insert(m.get(), "k");
    erase(m.get(), "k");
  }
  EXPECT_EQ(m->mask, 7);
  EXPECT_EQ(assoc_length(m.get()), 0);
  insert(m.get(), "k");
  EXPECT_EQ(m->mask, 15);
  EXPECT_EQ(assoc_length(m.get()), 1);
  expect_consistent(m.get());
}

TEST(Assoc, TenThousandKeysInsertedThenDeleted) {
  scoped_map m;
  const int n = 10000;
  for (int i = 0; i < n; ++i) insert(m.get(), std::to_string(i));
  EXPECT_EQ(assoc_length(m.get()), n);
  expect_consistent(m.get());
  for (int i = 0; i < n; ++i) erase(m.get(), std::to_string(i));
  EXPECT_EQ(assoc_length(m.get()), 0);
  EXPECT_EQ(m->used, n);
  for (int i = 0; i < n; i += 97) EXPECT_EQ(lookup(m.get(), std::to_string(i)), nullptr);
  expect_consistent(m.get());

  assoc_clear(m.get());
  EXPECT_EQ(m->mask, 7);
  EXPECT_EQ(m->limit, 6);
  EXPECT_EQ(m->used, 0);
  EXPECT_EQ(m->deleted, 0);
  EXPECT_EQ(dynvec_count(&m->entries), 0u);
  for (int32_t s = 0; s <= m->mask; ++s) EXPECT_EQ(m->slots[s], 0);
  insert(m.get(), "again");
  EXPECT_EQ(keys_in_order(m.get()), (std::vector<std::string>{"again"}));
}

TEST(Assoc, KeysAreByteStringsWithEmbeddedNuls) {
  scoped_map m;
  const std::string keys[] = {"a", "a\0"s, "a\0b"s, "a\0c"s, ""s, "\0"s};
  for (size_t i = 0; i < std::size(keys); ++i) insert(m.get(), keys[i])->value.num = (double)i;
  EXPECT_EQ(assoc_length(m.get()), (int32_t)std::size(keys));
  for (size_t i = 0; i < std::size(keys); ++i) {
    cell* c = lookup(m.get(), keys[i]);
    ASSERT_NE(c, nullptr) << i;
    EXPECT_EQ(c->num, (double)i);
  }
  erase(m.get(), "a\0b"s);
  EXPECT_EQ(lookup(m.get(), "a\0b"s), nullptr);
  EXPECT_NE(lookup(m.get(), "a"), nullptr);
  EXPECT_NE(lookup(m.get(), "a\0c"s), nullptr);
}

TEST(Assoc, LookupNeverInserts) {
  scoped_map m;
  EXPECT_EQ(lookup(m.get(), "x"), nullptr);
  rcstr* k = rcstr_new("y", 1);
  EXPECT_EQ(assoc_lookup(m.get(), k), nullptr);
  EXPECT_EQ(assoc_lookup(m.get(), nullptr), nullptr);
  EXPECT_EQ(m->used, 0);
  EXPECT_EQ(dynvec_count(&m->entries), 0u);
  rcstr_release(&k);
}

TEST(Assoc, TheMapHoldsItsOwnReferenceToTheKey) {
  scoped_map m;
  rcstr* k = rcstr_new("key", 3);
  assoc_entry* e = assoc_insert(m.get(), k);
  EXPECT_EQ(e->key, k);
  EXPECT_EQ(k->refs, 1);
  rcstr_release(&k);
  EXPECT_STREQ(e->key->bytes, "key");
  EXPECT_EQ(e->key->refs, 0);
  // A null key is the empty text.
  assoc_entry* empty = assoc_insert(m.get(), nullptr);
  EXPECT_NE(empty->key, nullptr);
  EXPECT_EQ(lookup(m.get(), ""), &empty->value);
}

TEST(Assoc, HashCountsHighBytesAsNegative) {
  const struct {
    std::string key;
    uint32_t hash;
  } cases[] = {
      {"", 5381u},
      {"a", 177670u},
      {"abc", 193485963u},
      {"\x80", 177445u},  // 5381 * 33 - 128
      {"\xff", 177572u},  // 5381 * 33 - 1
      {"zzzzzzzzzz", 304042569u},
      {"\xc3\xa9t\xe9", 2084190510u},
  };
  for (const auto& c : cases) EXPECT_EQ(assoc_hash(c.key.data(), (int32_t)c.key.size()), c.hash);
}

// Mixed insertions and deletions over a small key space (long probe chains,
// many deleted markers, several growths) against a simple model.
TEST(Assoc, AgreesWithAModelUnderChurn) {
  scoped_map m;
  std::map<std::string, double> model;
  std::vector<std::string> order;  // model of the live keys' iteration order
  uint32_t seed = 12345;
  for (int step = 0; step < 4000; ++step) {
    seed = seed * 1103515245u + 12345u;
    std::string key = "k" + std::to_string((seed >> 8) % 61);
    bool del = ((seed >> 20) & 3) == 0;
    if (del) {
      erase(m.get(), key);
      if (model.erase(key)) order.erase(std::find(order.begin(), order.end(), key));
    } else {
      insert(m.get(), key)->value.num = step;
      if (!model.count(key)) order.push_back(key);
      model[key] = step;
    }
    if (step % 250 == 0) expect_consistent(m.get());
    if (step % 1000 == 999) {
      assoc_clear(m.get());
      model.clear();
      order.clear();
    }
  }
  expect_consistent(m.get());
  EXPECT_EQ(assoc_length(m.get()), (int32_t)model.size());
  EXPECT_EQ(keys_in_order(m.get()), order);
  for (int i = 0; i < 61; ++i) {
    std::string key = "k" + std::to_string(i);
    cell* c = lookup(m.get(), key);
    if (model.count(key)) {
      ASSERT_NE(c, nullptr) << key;
      EXPECT_EQ(c->num, model[key]) << key;
    } else {
      EXPECT_EQ(c, nullptr) << key;
    }
  }
}

}  // namespace

// split() reserves the final size and appends keys 1..n without probing for
// them: the counters, the order and every lookup must be those of inserting
// the same keys one by one.
TEST(Assoc, ReserveAndAppendMatchOneByOneInsertion) {
  for (int32_t n : {0, 1, 6, 7, 12, 13, 200, 70000}) {
    scoped_map appended, inserted;
    assoc_reserve(appended.get(), n);
    for (int32_t i = 1; i <= n; ++i) {
      cell_set_num(&assoc_append_int(appended.get(), i)->value, i);
      cell_set_num(&assoc_insert_int(inserted.get(), i)->value, i);
    }
    EXPECT_EQ(appended->mask, inserted->mask) << n;
    EXPECT_EQ(appended->limit, inserted->limit) << n;
    EXPECT_EQ(appended->used, inserted->used) << n;
    expect_consistent(appended.get());
    EXPECT_EQ(keys_in_order(appended.get()), keys_in_order(inserted.get())) << n;
    for (int32_t i = 1; i <= n; ++i) {
      std::string key = std::to_string(i);
      cell* c = lookup(appended.get(), key);
      ASSERT_NE(c, nullptr) << key;
      EXPECT_EQ(c->num, i);
      // The inline path finds entry i - 1 by its shared key.
      EXPECT_EQ(&assoc_insert_int(appended.get(), i)->value, c);
    }
    EXPECT_EQ(lookup(appended.get(), "0"), nullptr);
    EXPECT_EQ(lookup(appended.get(), std::to_string(n + 1)), nullptr);
  }
}

// After deletions the append takes the first deleted slot of the probe, as
// an insertion would.
TEST(Assoc, AppendReusesDeletedSlots) {
  scoped_map m;
  // Keys away from their places, so that slots name them.
  for (int32_t i = 101; i <= 105; ++i) assoc_insert_int(m.get(), i);
  for (int32_t i = 101; i <= 105; ++i) erase(m.get(), std::to_string(i));
  int deleted_slots = 0;
  for (int32_t s = 0; s <= m->mask; ++s) deleted_slots += m->slots[s] == -1;
  EXPECT_EQ(deleted_slots, 5);
  for (int32_t i = 101; i <= 105; ++i) assoc_append_int(m.get(), i);
  for (int32_t s = 0; s <= m->mask; ++s) EXPECT_NE(m->slots[s], -1) << s;
  expect_consistent(m.get());
  EXPECT_EQ(assoc_length(m.get()), 5);
  EXPECT_EQ(keys_in_order(m.get()), (std::vector<std::string>{"101", "102", "103", "104", "105"}));
}

// A key inserted away from its place is still found once the entry list
// has grown to that place.
TEST(Assoc, AStrayIsFoundWhenTheListReachesItsPlace) {
  scoped_map m;
  assoc_insert_int(m.get(), 3)->value.num = 3;  // entry 0, away from its place
  assoc_insert_int(m.get(), 1);                 // entries 1 and 2 at their places
  assoc_insert_int(m.get(), 2);
  EXPECT_EQ(&assoc_insert_int(m.get(), 3)->value, &assoc_entry_at(m.get(), 0)->value);
  EXPECT_EQ(&insert(m.get(), "3")->value, &assoc_entry_at(m.get(), 0)->value);
  EXPECT_EQ(assoc_length(m.get()), 3);
  assoc_delete_int(m.get(), 3);
  EXPECT_EQ(assoc_lookup_int(m.get(), 3), nullptr);
  // Now at its place.
  assoc_insert_int(m.get(), 3);
  EXPECT_EQ(m->strays, 0);
  EXPECT_EQ(keys_in_order(m.get()), (std::vector<std::string>{"1", "2", "3"}));
  expect_consistent(m.get());
}

// Keys at their places take no slot, in arrays filled from 0 and from 1,
// and still count towards growth; a deleted one leaves no marker.
TEST(Assoc, KeysAtTheirPlacesTakeNoSlot) {
  for (int32_t from : {0, 1}) {
    scoped_map m;
    for (int32_t n = from; n < from + 100; ++n) assoc_insert_int(m.get(), n);
    EXPECT_EQ(m->mask, 127) << from;
    EXPECT_EQ(m->limit, 102) << from;
    EXPECT_EQ(m->strays, 0);
    for (int32_t s = 0; s <= m->mask; ++s) EXPECT_EQ(m->slots[s], 0) << s;
    assoc_delete_int(m.get(), from + 50);
    for (int32_t s = 0; s <= m->mask; ++s) EXPECT_EQ(m->slots[s], 0) << s;
    EXPECT_EQ(assoc_lookup_int(m.get(), from + 50), nullptr);
    EXPECT_NE(assoc_lookup_int(m.get(), from + 51), nullptr);
    // Inserted again, it is at the end, away from its place.
    assoc_insert_int(m.get(), from + 50);
    EXPECT_EQ(m->strays, 1);
    EXPECT_EQ(assoc_lookup_int(m.get(), from + 50), &assoc_entry_at(m.get(), 100)->value);
    EXPECT_EQ(assoc_lookup_int(m.get(), from + 100), nullptr);
    expect_consistent(m.get());
  }
}

namespace {

// Integer keys and the texts that are (or only look like) their decimal
// text: one element per key text, whichever way it is named.
TEST(Assoc, AnIntegerAndItsDecimalTextNameOneElement) {
  scoped_map m;
  const int64_t ints[] = {
      0,         1,        9,          10,          65535,         65536,        1000000,
      -1,        -65536,   2147483647, -2147483647, -2147483648LL, 2147483648LL, 9007199254740993LL,
      INT64_MIN, INT64_MAX};
  for (int64_t n : ints) assoc_insert_int(m.get(), n)->value.num = (double)n;
  for (int64_t n : ints) {
    std::string text = std::to_string(n);
    cell* c = lookup(m.get(), text);
    ASSERT_NE(c, nullptr) << text;
    EXPECT_EQ(c, assoc_lookup_int(m.get(), n)) << text;
    EXPECT_EQ(c, &insert(m.get(), text)->value) << text;
  }
  EXPECT_EQ(assoc_length(m.get()), (int32_t)std::size(ints));
  // Texts that are no integer's decimal text are other keys.
  for (const char* text : {"01", "-0", "+1", " 1", "1 ", "1.0", "0x1", "-", "00", "-01"}) {
    EXPECT_EQ(lookup(m.get(), text), nullptr) << text;
    insert(m.get(), text);
  }
  EXPECT_EQ(lookup(m.get(), "1\0"s), nullptr);
  insert(m.get(), "1\0"s);
  EXPECT_EQ(assoc_length(m.get()), (int32_t)std::size(ints) + 11);
  EXPECT_EQ(assoc_lookup_int(m.get(), 1)->num, 1.0);
  expect_consistent(m.get());
  // Deleting by text deletes the integer key and the reverse.
  erase(m.get(), "65536");
  EXPECT_EQ(assoc_lookup_int(m.get(), 65536), nullptr);
  assoc_delete_int(m.get(), -65536);
  EXPECT_EQ(lookup(m.get(), "-65536"), nullptr);
  assoc_delete_int(m.get(), 2147483648LL);
  EXPECT_EQ(lookup(m.get(), "2147483648"), nullptr);
  EXPECT_NE(lookup(m.get(), "01"), nullptr);
  expect_consistent(m.get());
}

// Every integer key's stored hash is the hash of its text (checked by
// expect_consistent), across digit counts, signs and the range's ends.
TEST(Assoc, IntegerKeysHashAsTheirText) {
  scoped_map m;
  for (int64_t n = -120; n <= 1200; ++n) assoc_insert_int(m.get(), n);
  for (int64_t n = 1; n < 2147483647; n = n * 3 + 1) {
    assoc_insert_int(m.get(), n);
    assoc_insert_int(m.get(), -n);
  }
  assoc_insert_int(m.get(), 2147483647);
  assoc_insert_int(m.get(), -2147483647);
  expect_consistent(m.get());
  for (int64_t n = 65530; n < 65540; ++n) assoc_append_int(m.get(), n);
  expect_consistent(m.get());
}

// The integer side against a model: keys inserted as numbers or as text,
// mostly in order with strays, deletions, re-insertions and clears; every
// lookup agrees, strays is counted right (expect_consistent) and the order
// is first insertion.
TEST(Assoc, IntegerKeysAgreeWithAModel) {
  scoped_map m;
  std::map<int64_t, double> model;
  std::vector<int64_t> order;
  std::mt19937 random(777);
  int64_t next = 0;
  auto find = [&](int64_t k) -> cell* {
    cell* c = assoc_lookup_int(m.get(), k);
    EXPECT_EQ(c, lookup(m.get(), std::to_string(k))) << k;
    return c;
  };
  // Each round fills 0.. or 1.. in order first, so that most keys sit at
  // their place, then mixes in the rest.
  auto fill = [&](int64_t from) {
    next = from;
    for (int i = 0; i < 300; ++i, ++next) {
      assoc_entry* e =
          (i % 3) ? assoc_insert_int(m.get(), next) : insert(m.get(), std::to_string(next));
      e->value.num = -1;
      model[next] = -1;
      order.push_back(next);
    }
  };
  fill(0);
  for (int step = 0; step < 20000; ++step) {
    uint32_t r = (uint32_t)random();
    int64_t key;
    // In order half the time; else a little ahead of the order (keys that
    // the entry list reaches the place of later), small ones (some
    // negative) or any up to past the shared keys.
    if (r % 8 < 4) {
      key = next++;
    } else if (r % 8 < 6) {
      key = (int64_t)m->used + (int64_t)((r >> 4) % 4);
    } else if (r % 8 == 6) {
      key = (int64_t)((r >> 4) % 90) - 5;
    } else {
      key = (int64_t)((r >> 4) % 70000);
    }
    int op = (int)((r >> 20) % 8);
    if (op < 4) {
      assoc_entry* e =
          (op & 1) ? insert(m.get(), std::to_string(key)) : assoc_insert_int(m.get(), key);
      e->value.num = step;
      if (!model.count(key)) order.push_back(key);
      model[key] = step;
    } else if (op < 6) {
      if (op & 1) {
        assoc_delete_int(m.get(), key);
      } else {
        erase(m.get(), std::to_string(key));
      }
      if (model.erase(key)) order.erase(std::find(order.begin(), order.end(), key));
    } else {
      cell* c = find(key);
      ASSERT_EQ(c != nullptr, model.count(key) == 1) << key << " at step " << step;
      if (c) {
        EXPECT_EQ(c->num, model[key]);
      }
    }
    if (step % 1000 == 0) expect_consistent(m.get());
    if (step % 5000 == 4999) {
      assoc_clear(m.get());
      model.clear();
      order.clear();
      fill((step / 5000 + 1) % 2);
    }
  }
  expect_consistent(m.get());
  std::vector<std::string> want;
  for (int64_t k : order) want.push_back(std::to_string(k));
  EXPECT_EQ(keys_in_order(m.get()), want);
  for (int64_t k = -10; k < 70010; k += 7) ASSERT_EQ(find(k) != nullptr, model.count(k) == 1) << k;
}

// The for-in text of a key: one shared block per small non-negative
// integer, a new block for any other integer, the key's own block for text.
TEST(Assoc, KeyBlocksForTheLoopVariable) {
  scoped_map m;
  assoc_insert_int(m.get(), 42);
  assoc_insert_int(m.get(), 1234567);
  assoc_insert_int(m.get(), -3);
  insert(m.get(), "x");
  // Entries move as the list grows: pointers taken after the last insertion.
  assoc_entry* small = assoc_entry_at(m.get(), 0);
  assoc_entry* big = assoc_entry_at(m.get(), 1);
  assoc_entry* negative = assoc_entry_at(m.get(), 2);
  assoc_entry* text = assoc_entry_at(m.get(), 3);
  rcstr* a = assoc_key_block(small);
  rcstr* b = assoc_key_block(small);
  EXPECT_EQ(a, b);
  EXPECT_STREQ(a->bytes, "42");
  rcstr* c = assoc_key_block(big);
  EXPECT_STREQ(c->bytes, "1234567");
  EXPECT_EQ(c->refs, 0);
  rcstr* d = assoc_key_block(negative);
  EXPECT_STREQ(d->bytes, "-3");
  rcstr* e = assoc_key_block(text);
  EXPECT_EQ(e, text->key);
  for (rcstr* s : {a, b, c, d, e}) rcstr_release(&s);
  EXPECT_STREQ(text->key->bytes, "x");
  assoc_delete_int(m.get(), 1234567);
  EXPECT_FALSE(assoc_entry_live(big));
  char buf[ASSOC_INT_TEXT];
  int32_t len;
  EXPECT_EQ(assoc_key_text(big, buf, &len), nullptr);
}

}  // namespace

namespace {

// Makes m[key] a subarray and returns it, as the machine's OP_SUBARRAY does.
assoc* sub_of(assoc* m, const std::string& key) {
  cell* v = &insert(m, key)->value;
  if (!(v->flags & CELL_ARRAY)) {
    assoc_new_sub(m, v);
    v->flags = CELL_ARRAY;
  }
  return v->map;
}

}  // namespace

// A subarray knows its element; its path names every key from the outermost.
TEST(Subarrays, OwnerAndPath) {
  scoped_map m;
  assoc* a = sub_of(m.get(), "x");
  assoc* b = sub_of(a, "7");
  EXPECT_EQ(a->parent, m.get());
  EXPECT_EQ(b->parent, a);
  EXPECT_EQ(&assoc_entry_at(a, b->parent_entry)->value, lookup(a, "7"));
  char* path;
  EXPECT_EQ(assoc_path(b, &path), m.get());
  EXPECT_STREQ(path, "[\"x\"][\"7\"]");
  xfree(path);
}

// Deleting an element frees its subarray at once; a held one is emptied,
// loses its owner, and goes with its last hold.
TEST(Subarrays, DeletedWhileHeld) {
  scoped_map m;
  assoc* a = sub_of(m.get(), "a");
  insert(sub_of(a, "deeper"), "leaf");
  assoc_hold(a);
  assoc_hold(a);
  erase(m.get(), "a");
  EXPECT_EQ(a->parent, nullptr);
  EXPECT_EQ(assoc_length(a), 0);
  insert(a, "after");  // its holders may still fill it
  assoc_release_hold(a);
  EXPECT_EQ(a->holds, 1);
  assoc_release_hold(a);  // the orphan is freed here (the sanitizer run checks)
  sub_of(m.get(), "b");
  assoc_clear(m.get());
  EXPECT_EQ(assoc_length(m.get()), 0);
}

// A map made in advance for an untyped element goes back to none when its
// last hold leaves it unused, and stays when it was filled; one a function
// used as a scalar makes the element a scalar.
TEST(Subarrays, MapMadeInAdvance) {
  scoped_map m;
  cell* v = &insert(m.get(), "u")->value;
  assoc* sub = assoc_new_sub(m.get(), v);
  v->flags = CELL_UNTYPED;
  assoc_hold(sub);
  assoc_release_hold(sub);
  v = lookup(m.get(), "u");
  EXPECT_EQ(v->flags, 0u);
  EXPECT_EQ(v->map, nullptr);
  sub = assoc_new_sub(m.get(), v);
  v->flags = CELL_UNTYPED;
  assoc_hold(sub);
  insert(sub, "k");
  assoc_release_hold(sub);
  EXPECT_EQ(lookup(m.get(), "u")->map, sub);
  v = &insert(m.get(), "s")->value;
  sub = assoc_new_sub(m.get(), v);
  v->flags = CELL_UNTYPED;
  assoc_hold(sub);
  assoc_sub_used_as_scalar(sub);
  EXPECT_EQ(lookup(m.get(), "s")->flags, 0u);
  EXPECT_EQ(sub->parent, nullptr);
  assoc_release_hold(sub);
}

// Nesting as deep as memory allows is freed without recursion.
TEST(Subarrays, DeepNestingIsFreedByAWorkList) {
  scoped_map m;
  assoc* a = m.get();
  for (int i = 0; i < 200000; ++i) a = sub_of(a, "k");
  assoc_clear(m.get());
  EXPECT_EQ(assoc_length(m.get()), 0);
}
