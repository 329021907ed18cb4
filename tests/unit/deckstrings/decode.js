// Decodes each deck code given on the command line with the deckstrings package installed in
// the folder named first, and prints one JSON line per code: the deck, or {"error": ...}.
const path = require("path");
const deckstrings = require(path.join(process.argv[2], "node_modules", "deckstrings"));
for (const code of process.argv.slice(3)) {
    try {
        const deck = deckstrings.decode(code);
        console.log(JSON.stringify({ format: deck.format, heroes: deck.heroes, cards: deck.cards }));
    } catch (e) {
        console.log(JSON.stringify({ error: String(e.message) }));
    }
}
