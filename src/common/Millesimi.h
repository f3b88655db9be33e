#pragma once

#include <cmath>
#include <cstdint>

// A thousandths figure with four decimals: an exact count of ten-thousandths, so that sums and
// comparisons of a column are exact.
class Millesimi {
public:
    constexpr Millesimi() = default;
    static constexpr Millesimi fromTenThousandths(int64_t count) { return Millesimi(count); }
    // Rounds once to four decimals, a half away from zero.
    static Millesimi fromDouble(double value) {
        return Millesimi(static_cast<int64_t>(std::llround(value * 10000.0)));
    }

    constexpr int64_t tenThousandths() const { return count_; }
    constexpr double toDouble() const { return static_cast<double>(count_) / 10000.0; }

    constexpr Millesimi operator+(Millesimi o) const { return Millesimi(count_ + o.count_); }
    constexpr Millesimi operator-(Millesimi o) const { return Millesimi(count_ - o.count_); }
    constexpr Millesimi operator-() const { return Millesimi(-count_); }
    Millesimi& operator+=(Millesimi o) {
        count_ += o.count_;
        return *this;
    }
    Millesimi& operator-=(Millesimi o) {
        count_ -= o.count_;
        return *this;
    }
    constexpr bool operator==(Millesimi o) const { return count_ == o.count_; }
    constexpr bool operator!=(Millesimi o) const { return count_ != o.count_; }
    constexpr bool operator<(Millesimi o) const { return count_ < o.count_; }
    constexpr bool operator<=(Millesimi o) const { return count_ <= o.count_; }
    constexpr bool operator>(Millesimi o) const { return count_ > o.count_; }
    constexpr bool operator>=(Millesimi o) const { return count_ >= o.count_; }

private:
    constexpr explicit Millesimi(int64_t count) : count_(count) {}
    int64_t count_ = 0;
};
