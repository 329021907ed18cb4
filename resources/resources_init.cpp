// Keeps the resource library non-empty before any artwork is added.
namespace mirvahs_resources_anchor {
int anchor = 0;
}
