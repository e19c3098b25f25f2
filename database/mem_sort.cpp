#include "database/mem_sort.h"

#include <QHash>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numeric>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// The text an entry sorts by under a text key, as it stands.
const QString& SortText(const MemEntry& e, SortKey key) {
    switch (key) {
    case SortKey::Name: return e.Name;
    case SortKey::Mode: return e.Mode;
    case SortKey::Location: return e.Location;
    case SortKey::Language: return e.Language;
    case SortKey::End: return e.End;
    case SortKey::Notes: return e.Notes;
    case SortKey::Freq:
    case SortKey::Time: break;
    }
    return e.Start;
}

// Names compare upper-cased in the exchange sort; codes and times as they stand.
bool SortsUpperCased(SortKey key) {
    return key == SortKey::Name || key == SortKey::Location || key == SortKey::Language || key == SortKey::Notes;
}

// Upper case as the files' 8-bit character set has it: a-z and the accented small letters
// à..þ (÷ is no letter). ß and ÿ have no capital there and stay, as does anything outside the
// set: Unicode's rules would make "Maß" into "MASS" and so move it before "Masse".
QString EightBitUpper(const QString& text) {
    QString upper = text;
    for (QChar& c : upper) {
        const char16_t u = c.unicode();
        if ((u >= u'a' && u <= u'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7))
            c = QChar(static_cast<char16_t>(u - 0x20));
    }
    return upper;
}

// Entries lo..hi rearranged as order says (order[k] = the entry that goes to slot k).
void Rearrange(FrequencyList& list, const std::vector<int>& order, int lo, int hi) {
    std::vector<MemEntry> moved;
    moved.reserve(hi - lo + 1);
    for (int k = lo; k <= hi; ++k) moved.push_back(std::move(list.MemArray[order[k]]));
    for (int k = lo; k <= hi; ++k) list.MemArray[k] = std::move(moved[k - lo]);
}

// The middle of lo..hi, halves to the even neighbour.
int Middle(int lo, int hi) {
    const int sum = lo + hi;
    const int down = sum / 2;
    return (sum % 2 == 0 || down % 2 == 0) ? down : down + 1;
}

template <typename Key>
void QuickSortRange(std::vector<Key>& keys, std::vector<int>& order, int lo, int hi) {
    // The two halves left after a partition are disjoint, so sorting the smaller one first and
    // looping on the larger gives the same order as the plain recursion, with a shallow stack.
    while (lo < hi) {
        int i = lo, j = hi;
        const Key pivot = keys[Middle(lo, hi)];
        while (i <= j) {
            while (keys[i] < pivot && i < hi) ++i;
            while (pivot < keys[j] && j > lo) --j;
            if (i <= j) {
                std::swap(keys[i], keys[j]);
                std::swap(order[i], order[j]);
                ++i;
                --j;
            }
        }
        if (j - lo < hi - i) {
            if (lo < j) QuickSortRange(keys, order, lo, j);
            lo = i;
        } else {
            if (i < hi) QuickSortRange(keys, order, i, hi);
            hi = j;
        }
    }
}

template <typename KeyOf>
void QuickSortBy(FrequencyList& list, int lo, int hi, KeyOf keyOf) {
    if (list.Locked()) return;
    lo = std::max(lo, 1);
    hi = std::min(hi, list.MemCount());
    if (lo >= hi) return;
    using Key = std::decay_t<decltype(keyOf(list.MemArray[0]))>;
    std::vector<Key> keys(hi + 1);
    std::vector<int> order(hi + 1);
    for (int k = lo; k <= hi; ++k) {
        keys[k] = keyOf(list.MemArray[k]);
        order[k] = k;
    }
    QuickSortRange(keys, order, lo, hi);
    Rearrange(list, order, lo, hi);
}

// Ranks of texts that compare as the texts do (by character code; equal texts share a rank):
// the distinct texts are sorted once, and the quick sort then compares numbers. A list's texts
// repeat a lot (modes, languages, times), and each comparison of two texts reads both.
template <typename TextOf>
std::vector<int32_t> TextRanks(const FrequencyList& list, int lo, int hi, TextOf textOf) {
    QHash<QString, int32_t> seen;
    seen.reserve(hi - lo + 1);
    std::vector<QString> distinct;
    std::vector<int32_t> ranks(hi + 1);
    for (int k = lo; k <= hi; ++k) {
        const QString& text = textOf(list.MemArray[k]);
        auto it = seen.constFind(text);
        if (it == seen.constEnd()) {
            it = seen.insert(text, static_cast<int32_t>(distinct.size()));
            distinct.push_back(text);
        }
        ranks[k] = *it;
    }
    std::vector<int32_t> byText(distinct.size());
    std::iota(byText.begin(), byText.end(), 0);
    std::sort(byText.begin(), byText.end(), [&](int32_t a, int32_t b) { return distinct[a] < distinct[b]; });
    std::vector<int32_t> rankOf(distinct.size());
    for (size_t r = 0; r < byText.size(); ++r) rankOf[byText[r]] = static_cast<int32_t>(r);
    for (int k = lo; k <= hi; ++k) ranks[k] = rankOf[ranks[k]];
    return ranks;
}

template <typename TextOf>
void QuickSortByText(FrequencyList& list, int lo, int hi, TextOf textOf) {
    if (list.Locked()) return;
    lo = std::max(lo, 1);
    hi = std::min(hi, list.MemCount());
    if (lo >= hi) return;
    std::vector<int32_t> keys = TextRanks(list, lo, hi, textOf);
    std::vector<int> order(hi + 1);
    std::iota(order.begin() + lo, order.end(), lo);
    QuickSortRange(keys, order, lo, hi);
    Rearrange(list, order, lo, hi);
}

// Ranks that compare as the values they stand for: equal values share a rank.
template <typename Value, typename Less>
std::vector<int32_t> Ranks(const std::vector<Value>& values, Less less) {
    std::vector<int> byValue(values.size());
    std::iota(byValue.begin(), byValue.end(), 0);
    std::sort(byValue.begin(), byValue.end(), [&](int a, int b) { return less(values[a], values[b]); });
    std::vector<int32_t> ranks(values.size());
    int32_t rank = 0;
    for (size_t k = 0; k < byValue.size(); ++k) {
        if (k > 0 && less(values[byValue[k - 1]], values[byValue[k]])) ++rank;
        ranks[byValue[k]] = rank;
    }
    return ranks;
}

// Frequencies in numeric order. A value that is not a number (never stored: an entry's
// frequency is checked) goes last, so the order stays a strict one.
bool FreqLess(double a, double b) { return std::isnan(a) ? false : std::isnan(b) || a < b; }

// Counts of marked places, by place (0-based), in logarithmic time.
class Counts {
public:
    explicit Counts(int size, bool allMarked = false) : tree_(size + 1, 0) {
        if (allMarked)
            for (int k = 1; k <= size; ++k) tree_[k] = k & -k;
    }
    void Mark(int place, int by = 1) {
        for (int k = place + 1; k < static_cast<int>(tree_.size()); k += k & -k) tree_[k] += by;
    }
    // Marked places before `place`.
    int Before(int place) const {
        int sum = 0;
        for (int k = place; k > 0; k -= k & -k) sum += tree_[k];
        return sum;
    }
    // The place of the marked place with `before` marked places ahead of it.
    int Nth(int before) const {
        int place = 0;
        int step = 1;
        while (step * 2 < static_cast<int>(tree_.size())) step *= 2;
        for (; step > 0; step /= 2)
            if (place + step < static_cast<int>(tree_.size()) && tree_[place + step] <= before) {
                place += step;
                before -= tree_[place];
            }
        return place;
    }

private:
    std::vector<int> tree_;
};

// Where one exchange pass (for each place i, for each later place j, exchange the two when
// the entry at i ranks above the one at j) puts the entries, from their ranks: order[k] is the
// entry that ends in place k. Row i brings the first of the smallest remaining entries to i and
// moves each entry it held on to the place of the next smaller one. So the ranks end ascending,
// and the entries of one rank end in the order of a queue made by reading the entries in their
// first order: an entry of that rank joins the back, and each entry of a smaller rank sends
// the front to the back. Entries of larger ranks change nothing among them, and once the
// smaller ones are placed the rows take the rank's entries in the order they then stand.
// The queue is kept as a ring and where each joins, and read from its head at the end.
std::vector<int> ExchangePassOrder(const std::vector<int32_t>& rank) {
    const int n = static_cast<int>(rank.size());
    int32_t ranks = 0;
    for (int32_t r : rank) ranks = std::max(ranks, r + 1);
    std::vector<int> firstOfRank(ranks + 1, 0);
    for (int32_t r : rank) ++firstOfRank[r + 1];
    for (int32_t r = 0; r < ranks; ++r) firstOfRank[r + 1] += firstOfRank[r];
    std::vector<int> byRank(n);  // entries grouped by rank, each group in place order
    {
        std::vector<int> next(firstOfRank.begin(), firstOfRank.end() - 1);
        for (int k = 0; k < n; ++k) byRank[next[rank[k]]++] = k;
    }
    std::vector<int> order(n);
    Counts smaller(n);  // places of entries of smaller ranks than the one at hand
    std::vector<int> joinsAt;
    for (int32_t r = 0; r < ranks; ++r) {
        const int first = firstOfRank[r], count = firstOfRank[r + 1] - first;
        const int smallerInAll = first;
        joinsAt.assign(count, 0);
        int head = 0;
        for (int m = 0; m < count; ++m) {
            if (m > 0) joinsAt[m] = head++;  // joins just ahead of the head in the ring: at the back
            const int place = byRank[first + m];
            const int until = m + 1 < count ? smaller.Before(byRank[first + m + 1]) : smallerInAll;
            const int turns = until - smaller.Before(place);
            head = static_cast<int>((head + turns % (m + 1)) % (m + 1));
        }
        // The ring from the places each joined at: the last to join has its place, the one
        // before takes its place among those left free, and so on.
        Counts free(count, true);
        std::vector<int> ring(count);
        for (int m = count - 1; m >= 0; --m) {
            const int at = free.Nth(joinsAt[m]);
            ring[at] = byRank[first + m];
            free.Mark(at, -1);
        }
        for (int m = 0; m < count; ++m) order[first + m] = ring[(head + m) % count];
        for (int m = 0; m < count; ++m) smaller.Mark(byRank[first + m]);
    }
    return order;
}

}  // namespace

void QuickSortByFreq(FrequencyList& list, int lo, int hi) {
    QuickSortBy(list, lo, hi, [](const MemEntry& e) { return e.Frequency; });
}

void QuickSort(FrequencyList& list, SortKey key) {
    if (key == SortKey::Freq) {
        QuickSortByFreq(list, 1, list.MemCount());
        return;
    }
    QuickSortByText(list, 1, list.MemCount(), [key](const MemEntry& e) -> const QString& { return SortText(e, key); });
}

void ExchangeSort(FrequencyList& list, SortKey key) {
    if (list.Locked()) return;
    const int n = list.MemCount();
    if (n < 2) return;
    std::vector<double> freqs(n);
    std::vector<QString> texts(key == SortKey::Freq ? 0 : n);
    for (int k = 0; k < n; ++k) {
        const MemEntry& e = list.MemArray[k + 1];
        freqs[k] = e.Frequency;
        if (key != SortKey::Freq) texts[k] = SortsUpperCased(key) ? EightBitUpper(SortText(e, key)) : SortText(e, key);
    }
    const auto freqRanks = Ranks(freqs, FreqLess);
    std::vector<int> order = ExchangePassOrder(freqRanks);
    if (key != SortKey::Freq) {
        // The second pass exchanges where the key or the frequency is larger; on the first
        // pass's frequency order that ranks entries by key, then by frequency.
        const auto keyRanks = Ranks(texts, std::less<QString>());
        std::vector<int64_t> both(n);
        for (int k = 0; k < n; ++k) both[k] = int64_t{keyRanks[order[k]]} * n + freqRanks[order[k]];
        const std::vector<int> second = ExchangePassOrder(Ranks(both, std::less<int64_t>()));
        std::vector<int> first = order;
        for (int k = 0; k < n; ++k) order[k] = first[second[k]];
    }
    std::vector<int> entries(n + 1);
    for (int k = 0; k < n; ++k) entries[k + 1] = order[k] + 1;
    Rearrange(list, entries, 1, n);
}

void ReverseOrder(FrequencyList& list) {
    if (list.Locked() || list.MemCount() < 2) return;
    std::reverse(list.MemArray.begin() + 1, list.MemArray.begin() + 1 + list.MemCount());
}
