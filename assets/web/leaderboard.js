// Fills each board section from the service's public leaderboard API (same origin only).
"use strict";

function cell(row, text, className) {
  const td = document.createElement("td");
  td.textContent = text;
  if (className) td.className = className;
  row.appendChild(td);
}

function showBoard(section, answer) {
  const table = document.createElement("table");
  const head = document.createElement("tr");
  for (const [label, cls] of [["#", "rank"], ["Player", ""], ["Score", "score"]]) {
    const th = document.createElement("th");
    th.textContent = label;
    if (cls) th.className = cls;
    head.appendChild(th);
  }
  table.appendChild(head);
  for (const entry of answer.entries) {
    const row = document.createElement("tr");
    if (entry.rank <= 3) row.className = "r" + entry.rank;
    cell(row, String(entry.rank), "rank");
    cell(row, entry.displayName, "name");
    cell(row, String(entry.score), "score");
    table.appendChild(row);
  }
  section.appendChild(table);
  const total = document.createElement("p");
  if (answer.entries.length === 0) {
    total.className = "empty";
    total.textContent = "No scores yet.";
  } else {
    total.className = "total";
    total.textContent = answer.total + (answer.total === 1 ? " player" : " players");
  }
  section.appendChild(total);
}

async function loadBoard(section) {
  const id = section.dataset.board;
  try {
    const reply = await fetch("/v1/leaderboards/" + encodeURIComponent(id) + "?top=25",
                              {cache: "no-store"});
    if (!reply.ok) throw new Error("status " + reply.status);
    showBoard(section, await reply.json());
  } catch (error) {
    const p = document.createElement("p");
    p.className = "failed";
    p.textContent = "The board could not be loaded (" + error.message + ").";
    section.appendChild(p);
  }
}

document.querySelectorAll(".board").forEach(loadBoard);
