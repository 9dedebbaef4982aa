#include "ScenarioChecks.h"

#include <cctype>

#include "platform/sim/SimWorkspace.h"

namespace corvane::session {

using nlohmann::json;

std::string absolutePath(const Reader& r, const char* member) {
    std::string path = r.string(member, true);
    if (!path.starts_with("/") || path.find('\0') != std::string::npos)
        throw ScenarioError(r.at(member) + ": expected an absolute path");
    return path;
}

ScenarioDisplay readDisplay(const json& value, const std::string& place) {
    Reader r(value, place);
    r.onlyKnown({"id", "bounds", "refreshHz"});
    ScenarioDisplay d;
    d.id = static_cast<std::uint32_t>(r.integer("id", 0, 1, 0xFFFFFFFF, true));
    const json& bounds = r.require("bounds");
    if (!bounds.is_array() || bounds.size() != 4) {
        throw ScenarioError(r.at("bounds") + ": expected [x, y, width, height]");
    }
    double* parts[] = {&d.x, &d.y, &d.width, &d.height};
    for (std::size_t i = 0; i < 4; ++i) {
        if (!bounds[i].is_number() || !std::isfinite(bounds[i].get<double>())) {
            throw ScenarioError(r.at("bounds") + "[" + std::to_string(i) +
                                "]: expected a finite number");
        }
        *parts[i] = bounds[i].get<double>();
    }
    if (d.width <= 0 || d.height <= 0)
        throw ScenarioError(r.at("bounds") + ": width and height must be above 0");
    d.refreshHz = r.number("refreshHz", 60);
    if (d.refreshHz < 1 || d.refreshHz > 1000)
        throw ScenarioError(r.at("refreshHz") + ": expected 1 to 1000");
    return d;
}

ScenarioApp readApp(const json& value, const std::string& place) {
    Reader r(value, place);
    r.onlyKnown({"pid", "bundleId", "name", "policy", "executable", "bundle"});
    ScenarioApp a;
    a.pid = static_cast<std::int32_t>(r.integer("pid", 0, 2, kInt32Max, true));
    if (a.pid == platform::sim::SimWorkspace::kOwnProcessIdentifier) {
        throw ScenarioError(r.at("pid") + ": " + std::to_string(a.pid) +
                            " is the application's own process");
    }
    // Left out, the application has no bundle identifier; an identifier is never empty.
    if (r.find("bundleId") != nullptr) {
        a.bundleId = r.string("bundleId", true);
        if (a.bundleId->empty())
            throw ScenarioError(r.at("bundleId") +
                                ": must not be empty (leave it out for an application without "
                                "a bundle identifier)");
    }
    a.name = r.string("name", false);
    if (a.name.empty())
        a.name = a.bundleId.value_or("");
    if (r.find("policy") != nullptr)
        a.policy = r.string("policy", true);
    if (a.policy != "regular" && a.policy != "accessory" && a.policy != "prohibited") {
        throw ScenarioError(r.at("policy") +
                            ": expected \"regular\", \"accessory\" or \"prohibited\"");
    }
    if (r.find("executable") != nullptr)
        a.executable = r.string("executable", true);
    if (r.find("bundle") != nullptr)
        a.bundle = absolutePath(r, "bundle");
    return a;
}

ScenarioFolder readFolder(const json& value, const std::string& place) {
    Reader r(value, place);
    r.onlyKnown({"path", "writable", "contents"});
    ScenarioFolder f;
    f.path = absolutePath(r, "path");
    f.writable = r.boolean("writable", true);
    if (r.find("contents") == nullptr)
        return f;
    const json& contents = r.array("contents");
    for (std::size_t i = 0; i < contents.size(); ++i) {
        const std::string at = r.at("contents") + "[" + std::to_string(i) + "]";
        if (!contents[i].is_string())
            throw ScenarioError(at + ": expected a string");
        const std::string name = contents[i].get<std::string>();
        if (name.empty())
            throw ScenarioError(at + ": must not be empty");
        if (name == "." || name == "..")
            throw ScenarioError(at + ": must not be \".\" or \"..\", which name no new folder");
        if (name.find('/') != std::string::npos)
            throw ScenarioError(at + ": expected a name without a slash");
        if (name.find('\0') != std::string::npos)
            throw ScenarioError(at + ": expected a name without a NUL character");
        f.contents.push_back(name);
    }
    return f;
}

Scenario::Version readVersion(const std::string& text) {
    const ScenarioError error("osVersion: expected a version such as \"15.1\"");
    int parts[3] = {0, 0, 0};
    std::size_t count = 0, digits = 0;
    for (char c : text) {
        if (c == '.') {
            if (digits == 0 || ++count == 3)
                throw error;
            digits = 0;
        } else if (std::isdigit(static_cast<unsigned char>(c)) && digits < 4) {
            parts[count] = parts[count] * 10 + (c - '0');
            ++digits;
        } else {
            throw error;
        }
    }
    if (digits == 0)
        throw error;
    return {parts[0], parts[1], parts[2]};
}

}  // namespace corvane::session
