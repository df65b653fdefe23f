// Named 3D views, kept in a side file beside the drawing (its path with
// ".Ini"): the names under "torokumei" ("0", "1", ... in list order) and a
// section per name with the view in hundredths.
#pragma once
#include <optional>
#include <string>
#include <vector>

struct NamedView {
    int Hukaku = 0, Houi = 0, Scale = 0, X = 0, Y = 0, Sitenkyori = 0;
};

// The side file of a drawing; one already there with the extension in any case is it.
std::string NamedViewFile(const std::string& drawingPath);
// The names up to the first missing or empty key.
std::vector<std::string> ReadNamedViewNames(const std::string& file);
// The name under key `index`, empty when none.
std::string NamedViewName(const std::string& file, int index);
// The view of that name; nullopt when a key is missing or the view cannot be
// shown (no zoom, a value out of reach).
std::optional<NamedView> ReadNamedView(const std::string& file, const std::string& name);
// The working view as a named view keeps it; nullopt when a value does not fit.
std::optional<NamedView> CurrentNamedView();
// The working view and the 3D view angles from a named view.
void ApplyNamedView(const NamedView& v);
// The names and the view of `name` in one write; false when the file cannot be written.
bool WriteNamedViews(const std::string& file, const std::vector<std::string>& names, const std::string& name,
                     const NamedView& v);
