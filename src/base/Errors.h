#pragma once
#include <stdexcept>
#include <string>

namespace orvex {

/// Base of every error the engine raises; a command's trap catches it and shows its own message.
class OrvexError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A traced ray failed: it missed a surface, was totally reflected, or an iteration did not converge.
class RayFailureError : public OrvexError {
public:
    explicit RayFailureError(const std::string& what, int surface = -1) : OrvexError(what), m_surface(surface) {}
    int surface() const { return m_surface; }

private:
    int m_surface;
};

class RayMissError : public RayFailureError {
public:
    using RayFailureError::RayFailureError;
};

class TotalReflectionError : public RayFailureError {
public:
    using RayFailureError::RayFailureError;
};

class DivisionByZeroError : public OrvexError {
public:
    using OrvexError::OrvexError;
};

class IndexOutOfRangeError : public OrvexError {
public:
    using OrvexError::OrvexError;
};

/// A number that could not be read, from a file or from the user.
class BadNumberError : public OrvexError {
public:
    using OrvexError::OrvexError;
};

class OverflowError : public OrvexError {
public:
    using OrvexError::OrvexError;
};

/// A catalog does not hold the glass a surface or a command asked for.
class GlassNotFoundError : public OrvexError {
public:
    GlassNotFoundError(const std::string& catalog, const std::string& glass, int surface = -1)
        : OrvexError("Glass \"" + glass + "\" is not in the " + catalog + " catalog" +
                     (surface >= 0 ? " (surface " + std::to_string(surface) + ")" : std::string())),
          m_catalog(catalog), m_glass(glass), m_surface(surface) {}
    const std::string& catalog() const { return m_catalog; }
    const std::string& glass() const { return m_glass; }
    int surface() const { return m_surface; }

private:
    std::string m_catalog;
    std::string m_glass;
    int m_surface;
};

} // namespace orvex
