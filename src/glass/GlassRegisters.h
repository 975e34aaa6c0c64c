#pragma once
#include "core/BoundedArray.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace orvex::glass {

/// The key of a catalog lookup: a glass name (text) for the name-keyed operations, or a catalog
/// position (a number) for the name operation. A key of the other kind matches nothing.
class GlassKeyValue {
  public:
    GlassKeyValue() = default;
    GlassKeyValue(std::string name) : m_value(std::move(name)) {}
    GlassKeyValue(std::string_view name) : m_value(std::string(name)) {}
    GlassKeyValue(const char* name) : m_value(std::string(name)) {}
    GlassKeyValue(double position) : m_value(position) {}
    GlassKeyValue(int position) : m_value(static_cast<double>(position)) {}

    bool isText() const { return std::holds_alternative<std::string>(m_value); }
    bool isNumber() const { return std::holds_alternative<double>(m_value); }
    /// The name held, or an empty text for a number key.
    std::string_view text() const { return isText() ? std::string_view(std::get<std::string>(m_value)) : ""; }
    /// The position held, or 0 for a text key.
    double number() const { return isNumber() ? std::get<double>(m_value) : 0.0; }

    bool operator==(const GlassKeyValue&) const = default;

  private:
    std::variant<std::string, double> m_value{std::string()};
};

/// The registers through which every catalog lookup takes its key and leaves its answer. A caller
/// owns one instance and completes one lookup (write key, call, read outputs) before the next.
struct GlassRegisters {
    GlassKeyValue GlassKey;
    float Wavelength = 0;   // µm
    float Temperature = 20; // °C
    float Pressure = 1;     // multiple of normal air pressure
    double Index = 0;       // relative to air: 8 decimals from a coefficient lookup, 10 from an index lookup
    std::string GlassName;
    std::int16_t Status = 0; // 0 STANDARD, 1 PREFERRED, 2 OBSOLETE, 3 SPECIAL

    double K0 = 0, K1 = 0, K2 = 0, K3 = 0, K4 = 0, K5 = 0, K6 = 0, K7 = 0;

    double D0 = 0, D1 = 0, D2 = 0; // per K, per K², per K³
    double E0 = 0, E1 = 0;         // µm² per K, µm² per K²
    double LambdaTK = 0;           // µm

    double TCE = 0;     // per °C
    double Density = 0; // g/cm³

    // Entries 1..TransmCount hold the table; element 0 is never written by the reader.
    BoundedArray<double, 0, 50> TransmWL;        // µm
    BoundedArray<double, 0, 50> TransmInternal;  // fraction 0..1
    BoundedArray<double, 0, 50> TransmThickness; // mm
    std::int16_t TransmCount = 0;

    // The fit of directly entered indices uses rows and columns 1..6; index 0 is left unused.
    BoundedArray2D<double, 0, 6, 0, 6> DirectMatrix;
    BoundedArray<double, 0, 6> DirectRhs;
};

} // namespace orvex::glass
