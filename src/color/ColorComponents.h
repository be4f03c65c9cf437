// The component list of one color, held in place: no format has more than four channels, so a list
// never needs the heap. Large palettes make tens of thousands of these at once, and three heap
// blocks a color (name, components, display components) cost more than reading the file.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <stdexcept>

namespace pg {

// A vector of doubles with room for MaxComponents and the vector operations the program uses. Growing
// past that room throws std::length_error, as a vector does past its max_size(); every count that
// comes from outside the program is checked against a format's channel count before it gets here.
class TColorComponents
{
public:
    static constexpr std::size_t MaxComponents = 4;

    using value_type = double;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = double&;
    using const_reference = const double&;
    using pointer = double*;
    using const_pointer = const double*;
    using iterator = double*;
    using const_iterator = const double*;

    constexpr TColorComponents() = default;
    explicit TColorComponents(size_type count, double value = 0.0) { assign(count, value); }
    TColorComponents(std::initializer_list<double> values) { assign(values.begin(), values.end()); }
    template <std::input_iterator It> TColorComponents(It first, It last) { assign(first, last); }

    void assign(size_type count, double value)
    {
        m_size = Checked(count);
        std::fill_n(m_values.begin(), count, value);
    }
    template <std::input_iterator It> void assign(It first, It last)
    {
        // Into a copy first, so that a list too long leaves this one as it was.
        TColorComponents values;
        for (; first != last; ++first)
            values.push_back(double(*first));
        *this = values;
    }
    void resize(size_type count, double value = 0.0)
    {
        const size_type size = Checked(count);
        if (size > m_size)
            std::fill(m_values.begin() + m_size, m_values.begin() + size, value);
        m_size = size;
    }
    void push_back(double value)
    {
        const size_type at = m_size;
        m_size = Checked(at + 1);
        m_values[at] = value;
    }
    void clear() { m_size = 0; }

    size_type size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    static constexpr size_type max_size() { return MaxComponents; }
    static constexpr size_type capacity() { return MaxComponents; }

    double* data() { return m_values.data(); }
    const double* data() const { return m_values.data(); }
    iterator begin() { return m_values.data(); }
    iterator end() { return m_values.data() + m_size; }
    const_iterator begin() const { return m_values.data(); }
    const_iterator end() const { return m_values.data() + m_size; }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    double& operator[](size_type i) { return m_values[i]; }
    const double& operator[](size_type i) const { return m_values[i]; }
    double& front() { return m_values[0]; }
    const double& front() const { return m_values[0]; }
    double& back() { return m_values[m_size - 1]; }
    const double& back() const { return m_values[m_size - 1]; }

    friend bool operator==(const TColorComponents& a, const TColorComponents& b)
    {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    static size_type Checked(size_type count)
    {
        if (count > MaxComponents)
            throw std::length_error("a color has at most four components");
        return count;
    }

    std::array<double, MaxComponents> m_values{};
    size_type m_size = 0;
};

} // namespace pg
