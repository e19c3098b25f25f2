#include "database/mem_sort.h"

#include <QString>
#include <algorithm>
#include <numeric>
#include <utility>

namespace {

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
    using Key = decltype(keyOf(list.MemArray[0]));
    std::vector<Key> keys(hi + 1);
    std::vector<int> order(hi + 1);
    for (int k = lo; k <= hi; ++k) {
        keys[k] = keyOf(list.MemArray[k]);
        order[k] = k;
    }
    QuickSortRange(keys, order, lo, hi);
    Rearrange(list, order, lo, hi);
}

// Ranks that compare like the texts they stand for (by character code).
std::vector<int> TextRanks(const std::vector<QString>& texts) {
    std::vector<int> byText(texts.size());
    std::iota(byText.begin(), byText.end(), 0);
    std::sort(byText.begin(), byText.end(), [&](int a, int b) { return texts[a] < texts[b]; });
    std::vector<int> ranks(texts.size());
    int rank = 0;
    for (size_t k = 0; k < byText.size(); ++k) {
        if (k > 0 && texts[byText[k - 1]] < texts[byText[k]]) ++rank;
        ranks[byText[k]] = rank;
    }
    return ranks;
}

}  // namespace

void QuickSortByFreq(FrequencyList& list, int lo, int hi) {
    QuickSortBy(list, lo, hi, [](const MemEntry& e) { return e.Frequency; });
}
void QuickSortByName(FrequencyList& list, int lo, int hi) {
    QuickSortBy(list, lo, hi, [](const MemEntry& e) { return e.Name; });
}
void QuickSortByTime(FrequencyList& list, int lo, int hi) {
    QuickSortBy(list, lo, hi, [](const MemEntry& e) { return e.Start; });
}

void QuickSort(FrequencyList& list, SortKey key) {
    switch (key) {
        case SortKey::Freq: QuickSortByFreq(list, 1, list.MemCount()); break;
        case SortKey::Name: QuickSortByName(list, 1, list.MemCount()); break;
        case SortKey::Time: QuickSortByTime(list, 1, list.MemCount()); break;
    }
}

ExchangeSorter::ExchangeSorter(FrequencyList& list, SortKey key) : list_(list) {
    if (list_.Locked()) {
        done_ = true;
        return;
    }
    owns_ = true;
    list_.Sorting = true;
    n_ = list_.MemCount();
    passes_ = key == SortKey::Freq ? 1 : 2;
    order_.resize(n_);
    freq_.resize(n_);
    std::vector<QString> texts(n_);
    for (int k = 0; k < n_; ++k) {
        const MemEntry& e = list_.MemArray[k + 1];
        order_[k] = k + 1;
        freq_[k] = e.Frequency;
        if (key == SortKey::Name) texts[k] = e.Name.toUpper();
        if (key == SortKey::Time) texts[k] = e.Start;
    }
    if (passes_ == 2) rank_ = TextRanks(texts);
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
        const int end = static_cast<int>(std::min<int64_t>(n_, j_ + comparisons));
        const int i = i_;
        double fi = freq_[i];
        if (pass_ == 0) {
            for (int j = j_; j < end; ++j) {
                if (fi > freq_[j]) {
                    std::swap(freq_[i], freq_[j]);
                    std::swap(order_[i], order_[j]);
                    if (!rank_.empty()) std::swap(rank_[i], rank_[j]);
                    fi = freq_[i];
                }
            }
        } else {
            int ri = rank_[i];
            for (int j = j_; j < end; ++j) {
                if ((ri > rank_[j]) | (fi > freq_[j])) {
                    std::swap(freq_[i], freq_[j]);
                    std::swap(order_[i], order_[j]);
                    std::swap(rank_[i], rank_[j]);
                    fi = freq_[i];
                    ri = rank_[i];
                }
            }
        }
        comparisons -= end - j_;
        made_ += end - j_;
        j_ = end;
    }
    return done_;
}

void ExchangeSorter::Finish() {
    done_ = true;
    if (!owns_) return;
    std::vector<int> order(n_ + 1);
    for (int k = 0; k < n_; ++k) order[k + 1] = order_[k];
    if (n_ >= 1) Rearrange(list_, order, 1, n_);
    list_.Sorting = false;
    owns_ = false;
}

void ExchangeSort(FrequencyList& list, SortKey key) {
    ExchangeSorter sorter(list, key);
    while (!sorter.Step(INT64_MAX / 4)) {
    }
}
