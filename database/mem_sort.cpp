#include "database/mem_sort.h"

#include <QHash>
#include <QString>
#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <type_traits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The exchange sort's entries as three columns of 16-bit numbers (a list holds at most
// kMaxMemCount entries, so ranks and entry numbers fit).
static_assert(kMaxMemCount <= INT16_MAX);
struct Columns {
    int16_t* freq;
    int16_t* key;
    int16_t* entry;
};
struct Held {
    int16_t freq = 0, key = 0, entry = 0;
};

// One comparison of a row: the held entry against column j, exchanged without a branch (about
// every other comparison exchanges, so a branch would be mispredicted half the time).
template <bool kSecondPass>
void CompareAndExchange(Held& held, const Columns& c, int j) {
    bool exchange = held.freq > c.freq[j];
    if constexpr (kSecondPass) exchange |= held.key > c.key[j];
    const int16_t mask = static_cast<int16_t>(-static_cast<int>(exchange));
    const auto swapMasked = [mask](int16_t& inColumn, int16_t& inHand) {
        const int16_t flip = static_cast<int16_t>((inColumn ^ inHand) & mask);
        inColumn = static_cast<int16_t>(inColumn ^ flip);
        inHand = static_cast<int16_t>(inHand ^ flip);
    };
    swapMasked(c.freq[j], held.freq);
    swapMasked(c.key[j], held.key);
    swapMasked(c.entry[j], held.entry);
}

Held HeldAt(const Columns& c, int i) { return {c.freq[i], c.key[i], c.entry[i]}; }
void PutBack(const Columns& c, int i, const Held& h) {
    c.freq[i] = h.freq;
    c.key[i] = h.key;
    c.entry[i] = h.entry;
}

template <bool kSecondPass>
void Row(const Columns& c, int i, int from, int to) {
    Held held = HeldAt(c, i);
    for (int j = from; j < to; ++j) CompareAndExchange<kSecondPass>(held, c, j);
    PutBack(c, i, held);
}

// kRows whole rows i..i+kRows-1 at once, row r one column behind row r-1 (wave w takes column
// w-r in row r). Row r only needs each column after row r-1 has passed it, and its held entry
// after row r-1 has passed column i+r, so this makes exactly the exchanges of the rows one
// after the other; but the rows' comparisons are independent, so one wide compare makes a
// wave's comparisons together.
constexpr int kRows = 8;

template <bool kSecondPass>
void EdgeWave(const Columns& c, Held (&held)[kRows], int i, int n, int w) {
    for (int r = 0; r < kRows; ++r) {
        const int col = w - r;
        if (col == i + r + 1) held[r] = HeldAt(c, i + r);
        if (col > i + r && col < n) CompareAndExchange<kSecondPass>(held[r], c, col);
    }
}

#if defined(__SSE2__)
// The waves where every row is inside the list, with the held entries and the wave's columns
// in registers: lane l holds row kRows-1-l and column w-kRows+1+l. From one wave to the next
// the window moves one column: the column leaving it is final, the one entering is new.
template <bool kSecondPass>
int InsideWaves(const Columns& c, Held (&held)[kRows], int w, int n) {
    if (w >= n) return w;
    const auto lanes = [&](auto field) {
        alignas(16) int16_t v[kRows];
        for (int l = 0; l < kRows; ++l) v[l] = held[kRows - 1 - l].*field;
        return _mm_load_si128(reinterpret_cast<const __m128i*>(v));
    };
    const auto window = [&](const int16_t* column) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(column + w - kRows + 1));
    };
    __m128i hFreq = lanes(&Held::freq), hKey = lanes(&Held::key), hEntry = lanes(&Held::entry);
    __m128i xFreq = window(c.freq), xKey = window(c.key), xEntry = window(c.entry);
    for (;;) {
        __m128i mask = _mm_cmpgt_epi16(hFreq, xFreq);
        if constexpr (kSecondPass) mask = _mm_or_si128(mask, _mm_cmpgt_epi16(hKey, xKey));
        const auto swapMasked = [mask](__m128i& inColumn, __m128i& inHand) {
            const __m128i flip = _mm_and_si128(_mm_xor_si128(inColumn, inHand), mask);
            inColumn = _mm_xor_si128(inColumn, flip);
            inHand = _mm_xor_si128(inHand, flip);
        };
        swapMasked(xFreq, hFreq);
        swapMasked(xKey, hKey);
        swapMasked(xEntry, hEntry);
        const int leaving = w - kRows + 1;
        c.freq[leaving] = static_cast<int16_t>(_mm_extract_epi16(xFreq, 0));
        c.key[leaving] = static_cast<int16_t>(_mm_extract_epi16(xKey, 0));
        c.entry[leaving] = static_cast<int16_t>(_mm_extract_epi16(xEntry, 0));
        if (++w >= n) break;
        xFreq = _mm_insert_epi16(_mm_srli_si128(xFreq, 2), c.freq[w], kRows - 1);
        xKey = _mm_insert_epi16(_mm_srli_si128(xKey, 2), c.key[w], kRows - 1);
        xEntry = _mm_insert_epi16(_mm_srli_si128(xEntry, 2), c.entry[w], kRows - 1);
    }
    // The window's other columns go back, then the held entries.
    alignas(16) int16_t f[kRows], k[kRows], e[kRows];
    _mm_store_si128(reinterpret_cast<__m128i*>(f), xFreq);
    _mm_store_si128(reinterpret_cast<__m128i*>(k), xKey);
    _mm_store_si128(reinterpret_cast<__m128i*>(e), xEntry);
    for (int l = 1; l < kRows; ++l) {
        const int col = w - kRows + l;
        c.freq[col] = f[l];
        c.key[col] = k[l];
        c.entry[col] = e[l];
    }
    _mm_store_si128(reinterpret_cast<__m128i*>(f), hFreq);
    _mm_store_si128(reinterpret_cast<__m128i*>(k), hKey);
    _mm_store_si128(reinterpret_cast<__m128i*>(e), hEntry);
    for (int l = 0; l < kRows; ++l) held[kRows - 1 - l] = {f[l], k[l], e[l]};
    return w;
}
#else
template <bool kSecondPass>
int InsideWaves(const Columns& c, Held (&held)[kRows], int w, int n) {
    for (; w < n; ++w)
        for (int r = 0; r < kRows; ++r) CompareAndExchange<kSecondPass>(held[r], c, w - r);
    return w;
}
#endif

template <bool kSecondPass>
void Rows(const Columns& c, int i, int n) {
    Held held[kRows];
    const int allInside = i + 2 * kRows;  // from this wave on every row has started and none ended
    int w = i + 1;
    for (; w < allInside; ++w) EdgeWave<kSecondPass>(c, held, i, n, w);
    w = InsideWaves<kSecondPass>(c, held, w, n);
    for (; w < n + kRows - 1; ++w) EdgeWave<kSecondPass>(c, held, i, n, w);
    for (int r = 0; r < kRows; ++r) PutBack(c, i + r, held[r]);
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

ExchangeSorter::ExchangeSorter(FrequencyList& list, SortKey key) : list_(list) {
    if (list_.Locked()) {
        done_ = true;
        return;
    }
    if (list_.MemCount() > kMaxMemCount) {  // more than a list can hold: no loader or editor makes one
        done_ = true;
        return;
    }
    owns_ = true;
    list_.Sorting = true;
    n_ = list_.MemCount();
    passes_ = key == SortKey::Freq ? 1 : 2;
    std::vector<double> freqs(n_);
    std::vector<QString> texts(n_);
    for (int k = 0; k < n_; ++k) {
        const MemEntry& e = list_.MemArray[k + 1];
        freqs[k] = e.Frequency;
        if (key != SortKey::Freq) texts[k] = SortsUpperCased(key) ? EightBitUpper(SortText(e, key)) : SortText(e, key);
    }
    const auto freqRanks = Ranks(freqs, FreqLess);
    const auto keyRanks = Ranks(texts, std::less<QString>());  // all equal when sorting by frequency only
    freq_.resize(n_);
    key_.resize(n_);
    entry_.resize(n_);
    for (int k = 0; k < n_; ++k) {
        freq_[k] = static_cast<int16_t>(freqRanks[k]);
        key_[k] = static_cast<int16_t>(keyRanks[k]);
        entry_[k] = static_cast<int16_t>(k + 1);
    }
    const int64_t perPass = static_cast<int64_t>(n_) * (n_ - 1) / 2;
    total_ = perPass * passes_;
    j_ = 1;
    if (n_ < 2) Finish();
}

ExchangeSorter::~ExchangeSorter() {
    if (owns_) list_.Sorting = false;
}

double ExchangeSorter::Progress() const {
    if (done_ || total_ == 0) return 1;
    return static_cast<double>(made_) / static_cast<double>(total_);
}

bool ExchangeSorter::Step(int64_t comparisons) {
    while (!done_ && comparisons > 0) {
        if (j_ >= n_) {
            ++i_;
            j_ = i_ + 1;
            if (i_ >= n_ - 1) {
                if (++pass_ >= passes_) {
                    Finish();
                    break;
                }
                i_ = 0;
                j_ = 1;
            }
            continue;
        }
        const int64_t rowLength = n_ - j_;
        if (j_ == i_ + 1 && i_ + kRows <= n_ - 1 && comparisons >= rowLength * kRows) {
            const int64_t made = rowLength * kRows - int64_t{kRows} * (kRows - 1) / 2;
            const Columns c{freq_.data(), key_.data(), entry_.data()};
            if (pass_ == 0)
                Rows<false>(c, i_, n_);
            else
                Rows<true>(c, i_, n_);
            i_ += kRows - 1;  // the last row is done: the next turn moves to the row after it
            j_ = n_;
            comparisons -= made;
            made_ += made;
            continue;
        }
        const int end = static_cast<int>(std::min<int64_t>(n_, j_ + comparisons));
        ScanRow(j_, end);
        comparisons -= end - j_;
        made_ += end - j_;
        j_ = end;
    }
    return done_;
}

void ExchangeSorter::ScanRow(int from, int to) {
    const Columns c{freq_.data(), key_.data(), entry_.data()};
    if (pass_ == 0)
        Row<false>(c, i_, from, to);
    else
        Row<true>(c, i_, from, to);
}

void ExchangeSorter::Finish() {
    done_ = true;
    if (!owns_) return;
    std::vector<int> order(n_ + 1);
    for (int k = 0; k < n_; ++k) order[k + 1] = entry_[k];
    if (n_ >= 1) Rearrange(list_, order, 1, n_);
    list_.Sorting = false;
    owns_ = false;
}

void ExchangeSort(FrequencyList& list, SortKey key) {
    ExchangeSorter sorter(list, key);
    while (!sorter.Step(INT64_MAX / 4)) {}
}
