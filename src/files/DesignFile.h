#pragma once
#include "core/LensSystem.h"
#include "files/FileItems.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The design file (".ovx") as a value: everything one file holds, read and validated as a whole before
// anything of the design is touched, and written from the records in one piece.
namespace orvex::files {

inline constexpr const char* kInvalidFileMessage = "Invalid File";
inline constexpr const char* kLoadingErrorMessage = "Loading Error!";
inline constexpr const char* kNoDescription = "No description";
/// The largest design file a reader looks at: far more than 100 surfaces and the longest notes take.
inline constexpr std::size_t kMaxDesignFileBytes = std::size_t{4} << 20;

/// Which layout a file was read with: the current one, or one of the three older versions.
enum class DesignFileLayout {
    Current,
    Version3, // before 3.5: no full-field X, no decentres or tilts, no image plane
    Version4, // 4.0 to 5.0: no full-field X, no image plane
    Version5, // 5.1 to 6.1: no object, stop or environment lines
};

/// Decentre and tilt of a surface or of the image plane (surface line F).
struct DesignFileTilt {
    float decenterY = 0; // mm
    float decenterX = 0; // mm
    double tiltA = 0;    // rad, as entered
    double tiltB = 0;    // rad, as entered
    float tiltOrder = 0;

    bool operator==(const DesignFileTilt&) const = default;
};

/// Glass slots in the file's order.
enum GlassSlot { SlotSchott, SlotOhara, SlotCorning, SlotHoya, SlotLzos, SlotSpecial, SlotChengdu };

/// The six lines of one surface.
struct DesignFileSurface {
    double semiDiam = 0;  // mm
    double radius = 0;    // mm; 0 = flat
    double thickness = 0; // mm
    std::int16_t medium = 0;
    std::array<FileItem, 7> glass; // by GlassSlot
    std::array<double, 6> index{}; // signed, at WL(1)..WL(6)
    float surfaceType = 0;
    double conic = 0;
    double a2 = 0;
    double a4 = 0;
    double a6 = 0;
    double a8 = 0;
    DesignFileTilt tilt;

    bool operator==(const DesignFileSurface&) const = default;
};

struct DesignFile {
    DesignFileLayout layout = DesignFileLayout::Current;
    std::string notes;
    std::int16_t wlCount = 0;
    double fullFieldY = 0;                   // degrees (object at infinity) or mm (finite object), 4 decimals
    double fullFieldX = 0;                   // degrees
    std::array<float, 6> wl{};               // µm
    std::vector<DesignFileSurface> surfaces; // surfaces 1..n, 1 to 100 of them
    DesignFileTilt imagePlane;
    double objectDistance = 0; // mm; 0 = object at infinity
    double objectHeight = 0;   // mm
    std::int32_t stop = 0;     // 0 stands for surface 1
    double beamHalfDiam = 0;   // mm
    float temperature = 0;     // °C
    float pressure = 0;        // multiple of normal air pressure

    int surfaceCount() const { return static_cast<int>(surfaces.size()); }
    bool operator==(const DesignFile&) const = default;
};

/// A whole file read: the design, or the message to show when it cannot be used.
struct ParseResult {
    std::optional<DesignFile> design;
    // kInvalidFileMessage or kLoadingErrorMessage when there is no design; for a text longer than its
    // field takes, kInvalidFileMessage and a second line that names the line of the file.
    std::string message;

    explicit operator bool() const { return design.has_value(); }
    static ParseResult failure(std::string message) { return {std::nullopt, std::move(message)}; }
};

/// Throws InvalidFileError when a wavelength in use (1 to the count, at least the first) lies outside
/// 0.3 to 10 um: the catalogs give no index there, and the wavelength window refuses such a value too.
void checkWavelengthsInUse(const DesignFile& file);

/// The file's value of the records and the notes box text: an empty box gives "No description", a double
/// quote becomes a single quote (a file cannot hold one inside a text) and every line break becomes
/// CR LF. Throws IndexOutOfRangeError for a surface count outside 1..100 or a wavelength count outside
/// 0..6, OverflowError for a full-field value that is not finite.
DesignFile designFileFromRecords(const LensSystem& lens, std::string_view notesBox);

/// The bytes of a file in the current layout, 6n + 9 lines ended by CR LF. Throws IndexOutOfRangeError
/// for a surface count outside 1..100, OverflowError for a value that is not finite, OverlongTextError
/// for notes or a glass name longer than the reader takes.
std::string formatDesignFile(const DesignFile& file);

/// formatDesignFile(designFileFromRecords(lens, notesBox)).
std::string writeDesignFile(const LensSystem& lens, std::string_view notesBox);

/// Reads and checks a whole file of the current layout (the older 3-item medium line included); never
/// throws. Fails with "Invalid File" for a file that ends early or holds more, a line with an item too
/// many or too few, a text or a too large value where a number belongs, a surface count outside 1..100, a
/// wavelength count outside 0..6, a stop outside 0..n; and, naming the line, for notes longer than
/// kMaxNotesBytes or a glass name longer than kMaxNameBytes.
ParseResult parseDesignFile(std::string_view bytes);

} // namespace orvex::files
