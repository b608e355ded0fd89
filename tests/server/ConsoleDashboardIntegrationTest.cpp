// The Grafana dashboard beside the console (server/dashboards) asks only for metrics, and labels of
// them, that a running service exposes on /metrics.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "server/ServiceFixture.h"

namespace Corvane {
namespace {

using Labels = std::set<std::string>;

// Series names of the Prometheus text, each with the labels it carries.
std::map<std::string, Labels> ExposedMetrics(const std::string& text) {
    std::map<std::string, Labels> metrics;
    std::istringstream lines(text);
    std::string line;
    // Group 1 is the series name and group 3 the text between the braces, if there are any. For a
    // line like name{path="/a",le="0.1"} 3 they are name and path="/a",le="0.1".
    const std::regex sample(R"(^([a-zA-Z_:][a-zA-Z0-9_:]*)(\{([^}]*)\})? )");
    // A label name is known by the =" behind it, so the values are not taken for names.
    const std::regex label(R"(([a-zA-Z_][a-zA-Z0-9_]*)=")");
    while (std::getline(lines, line)) {
        std::smatch m;
        if (line.empty() || line[0] == '#' || !std::regex_search(line, m, sample)) continue;
        // Indexing creates the entry even for a series without labels, which must still count as
        // exposed. Series of the same name add their labels to one set.
        Labels& labels = metrics[m[1]];
        // Copied into a string that outlives the loop, because the regex iterator keeps pointing
        // into the text it searches.
        std::string inside = m[3];
        for (std::sregex_iterator it(inside.begin(), inside.end(), label), end; it != end; ++it)
            labels.insert((*it)[1]);
    }
    return metrics;
}

// The labels are not tied to a single metric: an expression may join several, and the test accepts
// a label that one of them carries.
struct Query {
    std::set<std::string> metrics;
    Labels labels;  // in matchers and in by (...) clauses
};

// The metric and label names of one PromQL expression (the subset dashboards use).
Query ReadQuery(std::string expr) {
    // Works by stripping: matchers, grouping clauses, ranges and variables are cut out in turn,
    // with their labels noted on the way. Of the names left over, those that are neither functions
    // nor keywords are metrics.
    Query q;
    // Finds each match of the pattern, collects the names in the given group when `into` is set,
    // and leaves a space in place of the match so that its neighbours do not grow together. It
    // rewrites expr, so each call sees what the one before left.
    auto take = [&](const std::regex& pattern, int group, Labels* into) {
        std::smatch m;
        std::string rest;
        auto from = expr.cbegin();
        while (std::regex_search(from, expr.cend(), m, pattern)) {
            rest.append(from, m[0].first);
            rest += ' ';
            if (into) {
                std::string names = m[group];
                // A name counts when an operator, a comma or the end follows. In
                // instance=~"$instance",code!="0" that gives instance and code, and in a clause
                // such as le, path both names.
                static const std::regex name(R"(([a-zA-Z_][a-zA-Z0-9_]*)\s*(=~|!~|!=|=|,|$))");
                for (std::sregex_iterator it(names.begin(), names.end(), name), end; it != end; ++it)
                    into->insert((*it)[1]);
            }
            from = m[0].second;
        }
        rest.append(from, expr.cend());
        // Assigned after the loop, since `from` and the matches point into the old expr.
        expr = rest;
    };
    take(std::regex(R"(\{([^}]*)\})"), 1, &q.labels);
    // Must run before the metric scan, or the le and path of by (le, path) would be read as
    // metrics.
    take(std::regex(R"(\b(by|without|on|ignoring|group_left|group_right)\s*\(([^)]*)\))"), 2, &q.labels);
    take(std::regex(R"(\[[^\]]*\])"), 0, nullptr);
    take(std::regex(R"(\$\{[^}]*\}|\$\w+)"), 0, nullptr);
    static const std::set<std::string> keywords{"and", "or", "unless", "offset", "bool", "inf", "nan"};
    static const std::regex word(R"(([a-zA-Z_:][a-zA-Z0-9_:]*)\s*(\()?)");
    // A name with an opening parenthesis behind it is a function. The pattern allows spaces
    // between, so sum is still recognised after its by clause was cut out.
    for (std::sregex_iterator it(expr.begin(), expr.end(), word), end; it != end; ++it)
        if (!(*it)[2].matched && !keywords.count((*it)[1])) q.metrics.insert((*it)[1]);
    return q;
}

// Walks the whole JSON tree, so queries are found at any depth, such as in panels nested in rows.
// A label_values call is rewritten as PromQL, so label_values(up, job) becomes count by (job) (up)
// and ReadQuery can treat it like the rest.
void CollectQueries(const nlohmann::json& node, std::vector<std::string>& out) {
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            if (key == "expr" && value.is_string()) out.push_back(value);
            // label_values(metric, label) of a template variable
            if ((key == "query" || key == "definition") && value.is_string()) {
                std::smatch m;
                std::string text = value;
                if (std::regex_search(text, m, std::regex(R"(label_values\(\s*([^,]+),\s*(\w+)\s*\))")))
                    out.push_back("count by (" + m[2].str() + ") (" + m[1].str() + ")");
            }
            CollectQueries(value, out);
        }
    } else if (node.is_array()) {
        for (const auto& item : node) CollectQueries(item, out);
    }
}

TEST(ConsoleQueryReader, FindsMetricsAndLabelsOfAnExpression) {
    Query q = ReadQuery(
        R"(histogram_quantile(0.95, sum by (le, path) (rate(corvane_request_seconds_bucket{instance=~"$instance",code!="0"}[$__rate_interval]))) / on(job) up)");
    // histogram_quantile, sum and rate drop out as functions, and "$instance" as a label value.
    // The job label comes from the on (...) clause.
    EXPECT_EQ(q.metrics, (std::set<std::string>{"corvane_request_seconds_bucket", "up"}));
    EXPECT_EQ(q.labels, (Labels{"le", "path", "instance", "code", "job"}));
}

using ConsoleDashboard = ServiceFixture;

TEST_F(ConsoleDashboard, AsksOnlyForMetricsAndLabelsTheServiceExposes) {
    // Traffic first, so that the labelled series exist.
    SignedIn player = Client().SignIn("dashboard-device");
    ASSERT_FALSE(player.token.empty());
    Client().RequestCode("0000");
    auto res = Admin().Get("/metrics");
    ASSERT_TRUE(res);
    std::map<std::string, Labels> exposed = ExposedMetrics(res->body);
    ASSERT_FALSE(exposed.empty());

    std::filesystem::path folder = std::filesystem::path(TORVI_SOURCE_DIR) / "server" / "dashboards";
    size_t dashboards = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        if (file.path().extension() != ".json") continue;
        ++dashboards;
        std::ifstream in(file.path());
        // With exceptions off, broken JSON gives a discarded value, and the next check can name
        // the file.
        auto json = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(json.is_discarded()) << file.path();
        ASSERT_TRUE(json.contains("panels") && !json["panels"].empty()) << file.path();
        for (const auto& panel : json["panels"])
            EXPECT_TRUE(panel.contains("targets") && !panel["targets"].empty()) << panel.value("title", "");
        std::vector<std::string> queries;
        CollectQueries(json, queries);
        ASSERT_FALSE(queries.empty());
        for (const std::string& expr : queries) {
            Query q = ReadQuery(expr);
            EXPECT_FALSE(q.metrics.empty()) << expr;
            // Prometheus adds the target's labels to every series it scrapes.
            Labels known{"instance", "job"};
            // Gathers the labels of all metrics in the expression before any label is judged. A
            // missing metric is reported without stopping the test, hence the second check before
            // the iterator is used.
            for (const std::string& metric : q.metrics) {
                auto it = exposed.find(metric);
                EXPECT_NE(it, exposed.end()) << metric << " is not on /metrics (" << expr << ")";
                if (it != exposed.end()) known.insert(it->second.begin(), it->second.end());
            }
            for (const std::string& label : q.labels)
                EXPECT_TRUE(known.count(label)) << "label " << label << " is on none of " << expr;
        }
    }
    // Without this a folder that holds no dashboard would pass, as the loop would have checked
    // nothing.
    EXPECT_GT(dashboards, 0u);
}

}  // namespace
}  // namespace Corvane
